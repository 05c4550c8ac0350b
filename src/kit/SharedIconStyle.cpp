#include "SharedIconStyle.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QtEndian>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Pictures of the toolkit's own that the first window draws. Read as PNG by
// name: letting the reader guess from the content loads every image plugin.
struct OwnPictures
{
    QStyle::StandardPixmap icon;
    const char *themeName;
    QList<const char *> files;
};

const QList<OwnPictures> &ownPictures()
{
    static const QList<OwnPictures> pictures = {
        { QStyle::SP_FileIcon,
          "text-x-generic",
          { ":/qt-project.org/styles/commonstyle/images/file-16.png",
            ":/qt-project.org/styles/commonstyle/images/file-32.png",
            ":/qt-project.org/styles/commonstyle/images/file-128.png" } },
        { QStyle::SP_TitleBarMenuButton,
          nullptr,
          { ":/qt-project.org/qmessagebox/images/qtlogo-64.png" } },
    };
    return pictures;
}

QPixmap readPng(const char *file)
{
    QImageReader reader(QString::fromLatin1(file), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The themes a lookup goes through: the desktop's, those it inherits, the
// fallback and hicolor. Only the inheritance lines of their indexes are read.
QStringList themeChain()
{
    QStringList themes;
    for (const QString &theme :
         { QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor") }) {
        if (!theme.isEmpty() && !themes.contains(theme))
            themes.append(theme);
    }
    for (qsizetype i = 0; i < themes.size(); ++i) {
        for (const QString &root : QIcon::themeSearchPaths()) {
            QFile index(root + u'/' + themes.at(i) + QStringLiteral("/index.theme"));
            if (!index.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = index.readAll();
            for (qsizetype at = text.indexOf("Inherits="); at >= 0;
                 at = text.indexOf("Inherits=", at + 1)) {
                if (at > 0 && text.at(at - 1) != '\n')
                    continue;
                const qsizetype end = text.indexOf('\n', at);
                const QByteArray parents = text.mid(at + 9, end < 0 ? -1 : end - at - 9);
                for (const QByteArray &parent : parents.split(',')) {
                    const QString name = QString::fromUtf8(parent.trimmed());
                    if (!name.isEmpty() && !themes.contains(name))
                        themes.append(name);
                }
            }
        }
    }
    return themes;
}

// A theme folder holds hundreds of folders: read with the system's own
// listing, as file info for each entry costs more than the lookup it spares.
bool systemFolderHoldsPicture(const QByteArray &folder, const QStringList &stems, bool deep)
{
    DIR *listing = opendir(folder.constData());
    if (!listing)
        return false;
    bool found = false;
    while (const dirent *entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        bool folderEntry = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            if (stat(path.constData(), &info) != 0)
                continue;
            folderEntry = S_ISDIR(info.st_mode);
        }
        if (folderEntry) {
            found = deep && systemFolderHoldsPicture(path, stems, deep);
        } else {
            found = stems.contains(QString::fromUtf8(name.left(name.indexOf('.'))));
        }
        if (found)
            break;
    }
    closedir(listing);
    return found;
}

bool holdsPicture(const QString &folder, const QStringList &stems, bool deep)
{
    if (!folder.startsWith(u':'))
        return systemFolderHoldsPicture(QFile::encodeName(folder), stems, deep);
    QDirIterator files(
        folder, QDir::Files, deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        if (stems.contains(files.nextFileInfo().fileName().section(u'.', 0, 0)))
            return true;
    }
    return false;
}

// Whether the desktop's icon themes might have a picture for the name, or for
// the shorter names a lookup falls back to. Reading a theme's whole index to
// answer exactly costs more than the rest of starting up on some desktops;
// a look at the file names is enough to know the style would find nothing.
bool themeMayHold(const QString &name)
{
    if (!QGuiApplication::desktopSettingsAware() || QIcon::themeName().isEmpty())
        return false;
    QStringList stems;
    for (QString stem = name; !stem.isEmpty(); stem.truncate(qMax(stem.lastIndexOf(u'-'), 0)))
        stems.append(stem);
    for (const QString &theme : themeChain()) {
        for (const QString &root : QIcon::themeSearchPaths()) {
            if (holdsPicture(root + u'/' + theme, stems, true))
                return true;
        }
    }
    for (const QString &folder : QIcon::fallbackSearchPaths()) {
        if (holdsPicture(folder, stems, false))
            return true;
    }
    return false;
}

// One of an icon's pictures: its size is known before it is decoded.
struct Picture
{
    QSize size;
    const char *file = nullptr;
    QPixmap pixmap;
};

qint64 area(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

// The size a PNG file gives in its header. An image reader costs more to
// set up than the header takes to read.
QSize pngSize(const char *file)
{
    QFile png(QString::fromLatin1(file));
    if (!png.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = png.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    const auto number = [&head](int at) { return qFromBigEndian<quint32>(head.constData() + at); };
    if (number(16) > 0x7fffffff || number(20) > 0x7fffffff)
        return {};
    return QSize(int(number(16)), int(number(20)));
}

// The style's own pictures for the icon, smallest first, only their sizes
// read; none where the desktop's theme has one of its own, a picture cannot
// be read, or they would not stand smallest first.
QList<Picture> ownPictureSizes(const QStyle &base, QStyle::StandardPixmap which)
{
    for (const OwnPictures &own : ownPictures()) {
        if (own.icon != which)
            continue;
        if (own.themeName && themeMayHold(QLatin1String(own.themeName)))
            return {};
        QList<Picture> pictures;
        // The frame menu's small picture is drawn, not read from a file.
        if (which == QStyle::SP_TitleBarMenuButton) {
            const QPixmap drawn = base.standardPixmap(which);
            if (drawn.isNull() || drawn.devicePixelRatio() != 1.0)
                return {};
            pictures.append({ drawn.size(), nullptr, drawn });
        }
        for (const char *file : own.files) {
            const QSize size = pngSize(file);
            if (!size.isValid()
                || (!pictures.isEmpty() && area(size) <= area(pictures.last().size)))
                return {};
            pictures.append({ size, file, {} });
        }
        return pictures;
    }
    return {};
}

// Stands for a style's icon until something needs its pictures, and then
// decodes only the pictures up to the one a size asks for. An icon draws a
// size from the smallest picture at least as large, or else from the
// largest, so the smaller pictures alone answer as all of them would.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(const QPointer<QStyle> &base, QStyle::StandardPixmap which)
        : m_base(base)
        , m_which(which)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Above one device pixel per pixel the picture is picked for a larger
        // size than the rectangle: all of them are at hand.
        const qreal ratio
            = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        QIcon &pictures = ratio > 1.0 ? icon() : iconFor(rect.size());
        pictures.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Above one device pixel per pixel the icon's own answer is scaled for
        // the screen; an engine answers for the size asked, as its picture does.
        if (qApp->devicePixelRatio() > 1.0)
            return icon().pixmap(size, 1.0, mode, state).size();
        return iconFor(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(size).pixmap(size, 1.0, mode, state);
    }

    QPixmap
    scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale > 1.0)
            return icon().pixmap(size / scale, scale, mode, state);
        return iconFor(size / scale).pixmap(size / scale, scale, mode, state);
    }

    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString &fileName,
                 const QSize &size,
                 QIcon::Mode mode,
                 QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    QString iconName() override { return icon().name(); }

    bool isNull() override
    {
        decide();
        return m_pictures.isEmpty() && m_icon.isNull();
    }

    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

    QIconEngine *clone() const override
    {
        auto *copy = new DeferredIconEngine(m_base, m_which);
        copy->m_decided = m_decided;
        copy->m_pictures = m_pictures;
        copy->m_decoded = m_decoded;
        copy->m_icon = m_icon;
        return copy;
    }

private:
    // Whether the style's own pictures make the icon, their sizes read;
    // else the style's icon itself.
    void decide()
    {
        if (m_decided)
            return;
        m_decided = true;
        if (m_base)
            m_pictures = ownPictureSizes(*m_base, m_which);
        if (m_pictures.isEmpty())
            useStylesIcon();
    }

    void useStylesIcon()
    {
        m_pictures.clear();
        m_decoded = 0;
        m_icon = m_base ? m_base->standardIcon(m_which) : QIcon();
    }

    // The icon that answers for that size as the whole icon would.
    QIcon &iconFor(const QSize &size)
    {
        decide();
        qsizetype needed = m_pictures.size() - 1;
        for (qsizetype i = 0; i < m_pictures.size(); ++i) {
            if (area(m_pictures.at(i).size) >= area(size)) {
                needed = i;
                break;
            }
        }
        decodeUpTo(needed);
        return m_icon;
    }

    QIcon &icon()
    {
        decide();
        decodeUpTo(m_pictures.size() - 1);
        return m_icon;
    }

    void decodeUpTo(qsizetype last)
    {
        for (; m_decoded <= last && m_decoded < m_pictures.size(); ++m_decoded) {
            Picture &picture = m_pictures[m_decoded];
            if (picture.file)
                picture.pixmap = readPng(picture.file);
            if (picture.pixmap.size() != picture.size) {
                useStylesIcon();
                return;
            }
            m_icon.addPixmap(picture.pixmap);
        }
    }

    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    bool m_decided = false;
    QList<Picture> m_pictures;
    qsizetype m_decoded = 0;
    QIcon m_icon;
};

} // namespace

SharedIconStyle::SharedIconStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void SharedIconStyle::install()
{
    if (qobject_cast<SharedIconStyle *>(QApplication::style()))
        return;
    // The style in use, whether the desktop's or one asked for on the
    // command line, goes on drawing everything else.
    QApplication::setStyle(new SharedIconStyle(QApplication::style()));
}

QIcon SharedIconStyle::standardIcon(StandardPixmap icon,
                                    const QStyleOption *option,
                                    const QWidget *widget) const
{
    // An option can ask for a variant of the icon: those are made each time.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Asking a deferred icon whether it is null would decode it.
    auto shared = m_icons.constFind(int(icon));
    if (shared == m_icons.cend()) {
        shared = m_icons.insert(int(icon), QIcon(new DeferredIconEngine(baseStyle(), icon)));
    }
    return *shared;
}
