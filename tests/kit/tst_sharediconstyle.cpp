/*
 * Compares the icons a SharedIconStyle hands out with those of the toolkit style beneath it, pixel
 * by pixel, over sizes, modes and ways of drawing. Some tests start the whole program and look at
 * its document frames and their menus; others build a style of their own, so that no picture used
 * earlier affects the result. Icon cache keys tell whether two icons are one shared copy or merely
 * look alike. The first test inspects the whole process and therefore depends on running before
 * the rest.
 */
#include "support/AppFixture.h"

#include "documents/TextWindow.h"
#include "kit/SharedIconStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Null when the application's style is not a SharedIconStyle, so a test that verifies the result
// also verifies that the program installed its style.
QStyle *toolkitStyle()
{
    auto *style = qobject_cast<SharedIconStyle *>(QApplication::style());
    return style ? style->baseStyle() : nullptr;
}

QImage picture(const QIcon &icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage();
}

// The same pictures at the sizes frames and menus draw them, in every mode.
bool drawsAs(const QIcon &icon, const QIcon &own)
{
    // Two sizes in four modes make eight comparisons of pixels; the first difference settles the
    // answer.
    for (int side : { 16, 32 }) {
        for (QIcon::Mode mode :
             { QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected }) {
            if (icon.pixmap(QSize(side, side), mode).toImage()
                != own.pixmap(QSize(side, side), mode).toImage())
                return false;
        }
    }
    // Two null icons would give equal empty images and equal empty size lists, so the null check
    // keeps them from passing as a match.
    return icon.availableSizes() == own.availableSizes() && !icon.isNull();
}

// An icon theme in the folder: its index, and a red document picture when
// it has one.
void writeTheme(const QString &folder,
                const QString &name,
                const QString &inherits,
                const QString &picture)
{
    // Making the innermost folder makes the theme's own folder too, which the index file below
    // needs in order to open.
    QDir(folder).mkpath(name + QStringLiteral("/16x16/mimetypes"));
    QFile index(folder + u'/' + name + QStringLiteral("/index.theme"));
    // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test goes on.
    QVERIFY(index.open(QIODevice::WriteOnly));
    QByteArray text = "[Icon Theme]\nName=" + name.toUtf8() + '\n';
    if (!inherits.isEmpty())
        text += "Inherits=" + inherits.toUtf8() + '\n';
    // The folder named in the index has to be the one made above, or the picture in it would not
    // be found.
    text += "Directories=16x16/mimetypes\n\n[16x16/mimetypes]\nSize=16\nType=Fixed\n";
    index.write(text);
    if (picture.isEmpty())
        return;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(folder + u'/' + name + QStringLiteral("/16x16/mimetypes/") + picture, "PNG"));
}

// The cast gives null for a window whose frame is not an MDI subwindow, so callers verify the
// result before using it.
QMdiSubWindow *frameOf(Window *window)
{
    return qobject_cast<QMdiSubWindow *>(window->frame());
}

} // namespace

// The program's style hands out one copy of each standard icon, decoded
// when it is first drawn; what is drawn is the toolkit style's own icon.
class tst_SharedIconStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before anything else in this process asks the toolkit for its icons:
    // the first window's pictures are read without loading an image plugin.
    void startingUpLoadsNoImagePlugin()
    {
        // Qt Test runs the slots in the order they are declared, so this one has to stay first: a
        // plugin loaded by an earlier test could still be mapped.
        AppFixture f;
        QMdiSubWindow *frame = frameOf(f.app().documents().startupDocument());
        QVERIFY(frame);
        // Grabbing renders the frame, title bar included, so its pictures have to be decoded here
        // and not just held as icons.
        QVERIFY(!frame->grab().isNull());
        QVERIFY(!frame->windowIcon().pixmap(QSize(16, 16)).isNull());
        // Linux lists here the files mapped into the process, so a loaded plugin shows up by its
        // path.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Proves that the list was read and names Qt's libraries; without that, finding no plugin
        // in it would mean nothing.
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY2(!mapped.contains("imageformats"), "an image plugin was loaded");
    }

    // Where the desktop's icon theme has a document picture the toolkit's
    // style shows it, and so does this one; where it has none, both show the
    // toolkit's own.
    void documentIconFollowsTheDesktopsTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("themed");
        QTest::newRow("theme with the picture") << "holder" << true;
        QTest::newRow("theme inheriting it") << "child" << true;
        QTest::newRow("theme without it") << "bare" << false;
    }

    void documentIconFollowsTheDesktopsTheme()
    {
        QFETCH(QString, theme);
        QFETCH(bool, themed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writeTheme(
            folder.path(), QStringLiteral("holder"), {}, QStringLiteral("text-x-generic.png"));
        // The child theme has an index but no picture, so the icon can only come from the theme it
        // inherits.
        writeTheme(folder.path(), QStringLiteral("child"), QStringLiteral("holder"), {});
        writeTheme(folder.path(), QStringLiteral("bare"), {}, {});
        const QStringList paths = QIcon::themeSearchPaths();
        const QString name = QIcon::themeName();
        QIcon::setThemeSearchPaths({ folder.path() });
        QIcon::setThemeName(theme);
        // The icon theme belongs to the whole process. The guard puts it back even when a check
        // below fails and returns early, so later tests see the theme they started with.
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeName(name);
            QIcon::setThemeSearchPaths(paths);
        });
        // The style is made once the theme is in force, so it cannot hold an icon from the earlier
        // one.
        SharedIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
        const QIcon own = style.baseStyle()->standardIcon(QStyle::SP_FileIcon);
        const QIcon shared = style.standardIcon(QStyle::SP_FileIcon);
        // The pixel in the middle of the 16 by 16 picture is red only if the theme's picture was
        // used. This checks the toolkit's own icon first, since the comparison below would also
        // hold if the theme had no effect.
        QCOMPARE(picture(own, 16).pixel(8, 8) == qRgb(255, 0, 0), themed);
        QVERIFY(drawsAs(shared, own));
    }

    void standardIconsDrawAsTheToolkitsOwn_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("document") << int(QStyle::SP_FileIcon);
        QTest::newRow("frame menu") << int(QStyle::SP_TitleBarMenuButton);
        QTest::newRow("close") << int(QStyle::SP_TitleBarCloseButton);
        QTest::newRow("restore") << int(QStyle::SP_TitleBarNormalButton);
        QTest::newRow("menu bar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("warning") << int(QStyle::SP_MessageBoxWarning);
    }

    void standardIconsDrawAsTheToolkitsOwn()
    {
        QFETCH(int, icon);
        AppFixture f;
        QStyle *own = toolkitStyle();
        QVERIFY(own);
        const auto which = QStyle::StandardPixmap(icon);
        const QIcon first = QApplication::style()->standardIcon(which);
        const QIcon second = QApplication::style()->standardIcon(which);
        // Copies of one QIcon share a cache key while icons built separately differ, so equal keys
        // prove that the second request got the first one's icon.
        QCOMPARE(first.cacheKey(), second.cacheKey());
        QVERIFY(drawsAs(first, own->standardIcon(which)));
        // A size beyond the 16 and 32 that drawsAs covers.
        QCOMPARE(first.actualSize(QSize(64, 64)),
                 own->standardIcon(which).actualSize(QSize(64, 64)));
        // Drawn into a rectangle the way a frame's title bar does.
        QImage shared(40, 24, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Both images have to start out alike, or the final
        // comparison would see differences that no icon drew.
        shared.fill(Qt::transparent);
        QImage reference = shared;
        {
            // The inner scope ends the painter before its image is compared. The rectangle is
            // wider than it is high, so fitting and centring the icon are compared too.
            QPainter painter(&shared);
            first.paint(&painter, QRect(4, 2, 32, 20));
        }
        {
            QPainter painter(&reference);
            own->standardIcon(which).paint(&painter, QRect(4, 2, 32, 20));
        }
        QCOMPARE(shared, reference);
    }

    // The pictures of the style's own icons are decoded as sizes ask for
    // them: whichever size comes first, every size, painted or taken in any
    // mode, is the toolkit's own.
    void ownPicturesDrawAsTheToolkitsOwnWhateverSizeComesFirst_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QList<int>>("sides");
        // The same sizes run upwards here and downwards in the next list, so both the smallest and
        // the largest get to be the first one asked for.
        const QList<int> growing { 8, 16, 20, 32, 48, 64, 100, 128, 256 };
        const QList<int> shrinking(growing.crbegin(), growing.crend());
        const QList<int> mixed { 24, 16, 128, 40, 8, 64 };
        for (const auto &[name, which] :
             { std::pair { "document", QStyle::SP_FileIcon },
               std::pair { "frame menu", QStyle::SP_TitleBarMenuButton } }) {
            // With three orders for each of two icons, the loop makes six rows.
            QTest::addRow("%s, small first", name) << int(which) << growing;
            QTest::addRow("%s, large first", name) << int(which) << shrinking;
            QTest::addRow("%s, mixed", name) << int(which) << mixed;
        }
    }

    void ownPicturesDrawAsTheToolkitsOwnWhateverSizeComesFirst()
    {
        QFETCH(int, icon);
        QFETCH(QList<int>, sides);
        // A new style for each row, so the first size in the list really is the first one this
        // style is asked for.
        SharedIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
        const auto which = QStyle::StandardPixmap(icon);
        const QIcon own = style.baseStyle()->standardIcon(which);
        const QIcon shared = style.standardIcon(which);
        QVERIFY(!shared.isNull());
        for (int side : sides) {
            const QSize size(side, side);
            QCOMPARE(shared.actualSize(size), own.actualSize(size));
            for (QIcon::Mode mode :
                 { QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected })
                QCOMPARE(shared.pixmap(size, mode).toImage(), own.pixmap(size, mode).toImage());
            // The image leaves a margin round the rectangle, so drawing outside it would show as
            // well. For a side of 16 the image is 24 by 12 and the rectangle 16 by 9, starting at
            // 4, 2.
            QImage painted(side + 8, side / 2 + 4, QImage::Format_ARGB32_Premultiplied);
            painted.fill(Qt::transparent);
            QImage reference = painted;
            const QRect rect(4, 2, side, side / 2 + 1);
            {
                QPainter painter(&painted);
                shared.paint(&painter, rect);
            }
            {
                QPainter painter(&reference);
                own.paint(&painter, rect);
            }
            QCOMPARE(painted, reference);
        }
        // Compared after the loop, so decoding one size after another must not have changed which
        // sizes the icon reports.
        QCOMPARE(shared.availableSizes(), own.availableSizes());
    }

    // A frame made before the icons were ever drawn and one made after
    // show the same pictures, in the title bar and in the frame's menu.
    void framesShowTheirIconsBeforeAndAfterTheyAreFirstDrawn()
    {
        AppFixture f;
        QStyle *own = toolkitStyle();
        QVERIFY(own);
        const QIcon document = own->standardIcon(QStyle::SP_FileIcon);
        TextWindow *startup = f.app().documents().startupDocument();
        QMdiSubWindow *before = frameOf(startup);
        QVERIFY(before);
        QVERIFY(drawsAs(before->windowIcon(), document));
        // Renders the first frame before the second one is made.
        QVERIFY(!before->grab().isNull());

        QVERIFY(f.choose(QStringLiteral("FileNew")));
        Window *later = f.app().windows().frontWindow();
        // Rules out that the command left the startup document in front, which would compare a
        // frame with itself.
        QVERIFY(later && later != startup);
        QMdiSubWindow *after = frameOf(later);
        QVERIFY(after);
        QVERIFY(drawsAs(after->windowIcon(), document));
        // Beyond looking the same, both frames must hold the one shared icon.
        QCOMPARE(after->windowIcon().cacheKey(), before->windowIcon().cacheKey());

        const QList<QAction *> items = after->systemMenu()->actions();
        const QList<QAction *> earlier = before->systemMenu()->actions();
        // The loop uses one index for both menus, so their lengths have to agree first.
        QCOMPARE(items.size(), earlier.size());
        int withIcons = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i]->icon().isNull())
                continue;
            ++withIcons;
            QVERIFY2(picture(items[i]->icon(), 16) == picture(earlier[i]->icon(), 16),
                     qPrintable(items[i]->text()));
        }
        // Items without an icon are skipped, so this makes sure that the loop compared some
        // pictures at all.
        QVERIFY(withIcons >= 3);
        const QIcon close = own->standardIcon(QStyle::SP_TitleBarCloseButton);
        // The ampersand that marks a mnemonic is taken out before comparing, so "&Close" matches
        // too. The text is a copy, and the menu item keeps its own.
        const auto closeItem = std::find_if(items.cbegin(), items.cend(), [](QAction *item) {
            return item->text().remove(u'&') == QStringLiteral("Close");
        });
        QVERIFY(closeItem != items.cend());
        QVERIFY(drawsAs((*closeItem)->icon(), close));
    }
};

QTEST_MAIN(tst_SharedIconStyle)
#include "tst_sharediconstyle.moc"
