/*
 * Checks the About window in two roles: a splash that closes by itself at start, and a box opened
 * from the menu that stays until a key or a click on the picture. Layout tests take the window
 * from tools().aboutWindow() and inspect it without a modal run. Behaviour tests queue
 * waitUntilClosed and arm whileShown() before they open the window, because the modal run holds
 * control until the dialog closes. A null existingAboutWindow() afterwards shows that the window
 * is gone.
 */
#include "support/AppFixture.h"

#include "documents/TextWindow.h"
#include "tools/AboutCanvas.h"
#include "tools/AboutWindow.h"
#include "tools/SplashPicture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

const QString aboutTitle = QStringLiteral("About Tessaly");

// Runs `step` once the About window is up inside its modal run.
void whileShown(AppFixture &f, std::function<void(AboutWindow *)> step, int delay = 0)
{
    // The timer fires from the event loop that waitForClose() runs, so a step can act on the
    // dialog while that call is still blocked. The step is copied, but the fixture and the locals
    // it refers to must outlive the timer. If the window is missing or closed by then, the step is
    // skipped silently.
    QTimer::singleShot(delay, [&f, step] {
        AboutWindow *about = f.app().tools().existingAboutWindow();
        if (about && about->isOpen())
            step(about);
    });
}

// The rows and columns holding anything but white.
QRect inkBounds(const QImage &image)
{
    // Starts as a null rectangle, which a union ignores, so the first inked pixel sets it alone.
    // An all-white image leaves it empty. Edges are inclusive: ink in columns 3 to 9 gives left()
    // 3 and right() 9.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class tst_AboutWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designState()
    {
        AppFixture f;
        AboutWindow *about = f.app().tools().aboutWindow();
        QCOMPARE(about->size(), QSize(240, 180));
        QDialog *dialog = about->dialog();
        QVERIFY(dialog);
        QCOMPARE(about->frame(), dialog);
        QCOMPARE(dialog->size(), QSize(240, 180));
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog->accessibleName(), aboutTitle);
        QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::white));

        QTimer *timer = about->splashTimer();
        QCOMPARE(timer->objectName(), QStringLiteral("splashTimer"));
        QCOMPARE(timer->interval(), 2000);
        QVERIFY(timer->isSingleShot());
        QVERIFY(!timer->isActive());

        AboutCanvas *picture = about->canvas(1);
        // The canvas covers columns -8 to 233 and rows -1 to 180 of a 240 x 180 window, so it is
        // clipped on the left, top and bottom, while columns 234 to 239 stay bare.
        // aboutHasNoAutomaticClose() clicks in that bare strip, at x = 237.
        QCOMPARE(picture->geometry(), QRect(-8, -1, 242, 182));
        // Painted before anything asked for it, the picture is there.
        const QRect painted = inkBounds(picture->grab().toImage());
        QVERIFY(painted.width() > 100 && painted.height() > 100);
        QCOMPARE(picture->backdrop().size(), QSize(181, 180));
        QVERIFY(!picture->accessibleName().isEmpty());
        dialog->reject();
    }

    void splashPictureIsADrawing()
    {
        const QImage picture = SplashPicture::draw();
        QCOMPARE(picture.size(), QSize(181, 180));
        QCOMPARE(picture.depth(), 16);
        // Something is drawn, and it keeps clear of the name in the top right
        // and of the notice along the bottom.
        const QRect ink = inkBounds(picture);
        QVERIFY(ink.width() > 100 && ink.height() > 100);
        // Both strips run to the right edge of the 181-pixel picture, 110 + 71 and 101 + 80, and
        // the second also reaches the bottom, 166 + 14 = 180.
        QVERIFY(inkBounds(picture.copy(110, 6, 71, 18)).isEmpty());
        QVERIFY(inkBounds(picture.copy(101, 166, 80, 14)).isEmpty());
    }

    void textLines_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        const QColor black(0, 0, 0);
        QTest::newRow("name") << 7 << QRect(101, 6, 133, 16) << "Tessaly" << QColor(12, 12, 175)
                              << 12 << true;
        // An empty text column leaves the wording open: textLines() then only requires that the
        // canvas has some text.
        QTest::newRow("credit 1") << 2 << QRect(158, 96, 70, 14) << QString() << black << 9
                                  << false;
        QTest::newRow("credit 2") << 3 << QRect(158, 109, 70, 14) << QString() << black << 9
                                  << false;
        QTest::newRow("credit 3") << 4 << QRect(158, 122, 70, 14) << QString() << black << 9
                                  << false;
        QTest::newRow("version") << 6 << QRect(200, 148, 28, 14) << "v1.8" << black << 9 << false;
        QTest::newRow("notice") << 5 << QRect(93, 165, 141, 14) << QString() << black << 9 << false;
    }

    void textLines()
    {
        QFETCH(int, number);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(int, size);
        QFETCH(bool, bold);
        AppFixture f;
        AboutWindow *about = f.app().tools().aboutWindow();
        AboutCanvas *canvas = about->canvas(number);
        QVERIFY(canvas);
        QCOMPARE(canvas->geometry(), geometry);
        if (!text.isEmpty())
            QCOMPARE(canvas->text(), text);
        QVERIFY(!canvas->text().isEmpty());
        QCOMPARE(canvas->accessibleName(), canvas->text());
        QCOMPARE(canvas->colour(), colour);
        QCOMPARE(canvas->font().pixelSize(), size);
        QCOMPARE(canvas->font().bold(), bold);
        // Text canvases lie in front of the picture.
        QVERIFY(about->children().indexOf(canvas) > about->children().indexOf(about->canvas(1)));
        about->dialog()->reject();
    }

    void textIsDrawnThreeInAndTwoUp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::newRow("plain") << QStringLiteral("HIH") << false;
        QTest::newRow("bold") << QStringLiteral("HIH") << true;
    }

    void textIsDrawnThreeInAndTwoUp()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        AboutCanvas canvas;
        canvas.resize(70, 14);
        QFont font = canvas.font();
        font.setPixelSize(9);
        font.setBold(bold);
        canvas.setLine(text, font, Qt::black);
        const QImage image = canvas.grab().toImage();
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isEmpty());
        // "H" stands on the baseline with at most a pixel of bearing.
        QVERIFY2(ink.left() >= 3 && ink.left() <= 4, qPrintable(QString::number(ink.left())));
        // Rows count from 0 to 13 in this 14-pixel canvas, so the lowest ink must lie in row 11 or
        // 12. An H has no descender that could reach lower.
        QVERIFY2(ink.bottom() >= 14 - 3 && ink.bottom() <= 14 - 2,
                 qPrintable(QString::number(ink.bottom())));
    }

    void longTextIsCutAtTheEdge()
    {
        // The narrow canvas shows exactly the first columns of what a wide
        // one shows: cut off, neither elided nor squeezed.
        const QString text = QStringLiteral("Use freely; no warranty.");
        AboutCanvas narrow;
        narrow.resize(28, 14);
        narrow.setLine(text, narrow.font(), Qt::black);
        AboutCanvas wide;
        wide.resize(400, 14);
        wide.setLine(text, wide.font(), Qt::black);
        const QImage cut = narrow.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = wide.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(narrow.size(), QSize(28, 14));
        // Without ink past column 28 the text would fit the narrow canvas, and the comparison
        // below would say nothing about cutting.
        QVERIFY(inkBounds(whole).right() > 28);
        QCOMPARE(cut, whole.copy(0, 0, 28, 14));
    }

    void splashClosesItselfAfterTwoSeconds()
    {
        AppFixture f;
        f.desktop().modalAnswers << ScriptedDesktop::waitUntilClosed;
        bool splashUp = false;
        QList<Window *> othersUp;
        // One second falls halfway through the 2000 ms interval, when the splash should be up with
        // its timer running.
        whileShown(
            f,
            [&](AboutWindow *about) {
                splashUp = about->splashTimer()->isActive();
                for (Window *window : f.app().windows().windows()) {
                    if (window != about && window->isOpen())
                        othersUp.append(window);
                }
            },
            1000);
        QElapsedTimer clock;
        clock.start();
        f.app().start();
        TextWindow *document = f.app().documents().existingStartupDocument();
        QVERIFY(document);
        QTRY_VERIFY_WITH_TIMEOUT(document->isOpen(), 8000);
        // The clock starts ahead of start(), so it covers the whole life of the splash. The bound
        // leaves 10 ms of slack below the 2000 ms interval.
        QVERIFY2(clock.elapsed() >= 1990, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.desktop().modalTitles, QStringList { aboutTitle });
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
        // While it was up, the palette and the document were still hidden.
        QVERIFY(splashUp);
        // A step that did not run would leave this list empty too; the splashUp check before it
        // rules that out.
        QVERIFY(othersUp.isEmpty());
        QCOMPARE(f.app().tools().existingAboutWindow(), nullptr);
    }

    void aboutHasNoAutomaticClose()
    {
        AppFixture f;
        bool stillUp = false;
        bool timerOff = false;
        whileShown(
            f,
            [&](AboutWindow *about) {
                timerOff = !about->splashTimer()->isActive();
                // Clicks on the text lines and beside the picture do nothing,
                // and neither does a modifier key alone.
                for (int number : { 2, 3, 4, 5, 6, 7 })
                    QTest::mouseClick(about->canvas(number), Qt::LeftButton);
                QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(237, 90));
                QTest::keyClick(about, Qt::Key_Shift);
            },
            0);
        // At 2500 ms the 2000 ms interval has passed, so a window still open was not closed by the
        // timer. Had an earlier click or the Shift key closed it, this step would be skipped and
        // stillUp would stay false. The space key then ends the modal run well before the 10000 ms
        // wait limit.
        whileShown(
            f,
            [&](AboutWindow *about) {
                stillUp = about->isOpen();
                QTest::keyClick(about, Qt::Key_Space);
            },
            2500);
        f.desktop().modalAnswers << ScriptedDesktop::waitUntilClosed;
        QVERIFY(f.choose(QStringLiteral("AppleAboutTessaly")));
        QVERIFY(timerOff);
        QVERIFY(stillUp);
        QCOMPARE(f.desktop().modalTitles, QStringList { aboutTitle });
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
        QCOMPARE(f.app().tools().existingAboutWindow(), nullptr);
    }

    void aboutClosesOnAKeyOrAPictureClick_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("click");
        QTest::newRow("letter") << int(Qt::Key_A) << QPoint();
        QTest::newRow("return") << int(Qt::Key_Return) << QPoint();
        QTest::newRow("escape") << int(Qt::Key_Escape) << QPoint();
        // Points are in window coordinates, and key 0 marks a row as a click. The canvas starts at
        // (-8, -1), so (60, 90) becomes (68, 91) on it and (1, 178) becomes (9, 179).
        QTest::newRow("picture, middle") << 0 << QPoint(60, 90);
        QTest::newRow("picture, corner") << 0 << QPoint(1, 178);
    }

    void aboutClosesOnAKeyOrAPictureClick()
    {
        QFETCH(int, key);
        QFETCH(QPoint, click);
        AppFixture f;
        whileShown(f, [&](AboutWindow *about) {
            if (key)
                QTest::keyClick(about, Qt::Key(key));
            else
                QTest::mouseClick(
                    about->canvas(1), Qt::LeftButton, {}, click - about->canvas(1)->pos());
        });
        f.desktop().modalAnswers << ScriptedDesktop::waitUntilClosed;
        // The wait limit is what stands between a missed close and a hang.
        f.desktop().modalWaitLimit = 1500;
        QVERIFY(f.choose(QStringLiteral("AppleAboutTessaly")));
        // A dialog still up after 1500 ms is counted as unexpected, so zero means it closed in
        // time. The limit is also shorter than the 2000 ms splash interval, so a timer running by
        // mistake could not pass for an answer to the key or click.
        QCOMPARE(f.desktop().unexpectedDialogs, 0);
        QCOMPARE(f.app().tools().existingAboutWindow(), nullptr);
    }

    void everyShowingStartsFresh()
    {
        AppFixture f;
        // The pointer turns null when the window is deleted, which the wait below looks for. Its
        // timer is started so that state carried over to the second window would show as an active
        // timer.
        QPointer<AboutWindow> first = f.app().tools().aboutWindow();
        first->splashTimer()->start();
        f.app().context().desktop.runModal(first->dialog()); // unscripted: closes at once
        QTRY_VERIFY(!first);
        AboutWindow *second = f.app().tools().aboutWindow();
        QVERIFY(!second->splashTimer()->isActive());
        QVERIFY(second->dialog());
        second->dialog()->reject();
    }
};

QTEST_MAIN(tst_AboutWindow)
#include "tst_aboutwindow.moc"
