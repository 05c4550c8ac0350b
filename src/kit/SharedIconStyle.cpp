#include "SharedIconStyle.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <functional>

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

// The style's icon made from the same pictures, or a null icon where the
// desktop's theme has one of its own or a picture is missing.
QIcon fromOwnPictures(const QStyle &base, QStyle::StandardPixmap which)
{
    for (const OwnPictures &own : ownPictures()) {
        if (own.icon != which)
            continue;
        if (own.themeName && themeMayHold(QLatin1String(own.themeName)))
            return {};
        QIcon icon;
        // The frame menu's small picture is drawn, not read from a file.
        if (which == QStyle::SP_TitleBarMenuButton)
            icon.addPixmap(base.standardPixmap(which));
        for (const char *file : own.files) {
            const QPixmap picture = readPng(file);
            if (picture.isNull())
                return {};
            icon.addPixmap(picture);
        }
        return icon;
    }
    return {};
}

// Stands for a style's icon until something needs its pictures.
class DeferredIconEngine : public QIconEngine
{
public:
    using Maker = std::function<QIcon()>;

    explicit DeferredIconEngine(Maker maker)
        : m_maker(std::move(maker))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Above one device pixel per pixel the icon's own answer is scaled for
        // the screen; an engine answers for the size asked, as its picture does.
        if (qApp->devicePixelRatio() > 1.0)
            return icon().pixmap(size, 1.0, mode, state).size();
        return icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap
    scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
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
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

    QIconEngine *clone() const override
    {
        auto *copy = new DeferredIconEngine(m_maker);
        copy->m_icon = m_icon;
        copy->m_made = m_made;
        return copy;
    }

private:
    QIcon &icon()
    {
        if (!m_made) {
            m_made = true;
            m_icon = m_maker();
        }
        return m_icon;
    }

    Maker m_maker;
    QIcon m_icon;
    bool m_made = false;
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
        const QPointer<QStyle> base = baseStyle();
        shared = m_icons.insert(int(icon), QIcon(new DeferredIconEngine([base, icon] {
                                    if (!base)
                                        return QIcon();
                                    const QIcon own = fromOwnPictures(*base, icon);
                                    return own.isNull() ? base->standardIcon(icon) : own;
                                })));
    }
    return *shared;
}
