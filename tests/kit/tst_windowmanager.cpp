/*
 * Drives the window manager through small document windows and checks what it reports: the order
 * from front to back, lookup by title, placement, frame boxes and closing. Each test builds its
 * own fixture, so no windows carry over. Windows are either shown through the fixture or built by
 * hand, then adopted and shown, when a test must act before they appear. Signal spies count what
 * the manager announces on the way.
 */
#include "support/WindowFixture.h"

#include "kit/Window.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// A document window that may hold changes the user will not give up.
class Sheet : public Window
{
    Q_OBJECT

public:
    explicit Sheet(const WindowContext &context, bool zoomBox = true)
        : Window(context, Document)
    {
        setZoomBox(zoomBox);
        resize(200, 120);
    }

    // Answering true holds the window open, and through it makes closing all windows fail.
    bool cancelClose() override { return keepOpen; }

    bool keepOpen = false;
};

Sheet *showSheet(WindowFixture &f, const QString &title)
{
    Sheet *sheet = f.show<Sheet>();
    sheet->setTitle(title);
    return sheet;
}

} // namespace

// The window manager on its own, with windows built straight on the services.
class tst_WindowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowsStandFrontToBackAsTheUserTurnsToThem()
    {
        WindowFixture f;
        // The spy is in place before the first window opens and is cleared before each step, so
        // that a count covers that step alone.
        QSignalSpy turned(&f.windows(), &WindowManager::broughtToFront);
        Sheet *a = showSheet(f, QStringLiteral("A"));
        Sheet *b = showSheet(f, QStringLiteral("B"));
        Sheet *c = showSheet(f, QStringLiteral("C"));
        QCOMPARE(f.windows().windows(), (QList<Window *> { c, b, a }));
        QCOMPARE(f.windows().frontWindow(), c);

        turned.clear();
        a->bringToFront();
        QCOMPARE(f.windows().windows(), (QList<Window *> { a, c, b }));
        // More than one announcement is allowed; only the last has to name the window that ended
        // up in front.
        QVERIFY(turned.count() >= 1);
        QCOMPARE(turned.last().first().value<Window *>(), a);

        // Every key and click meets its window: the one in front stays as it is.
        turned.clear();
        f.windows().windowToFront(a);
        QCOMPARE(turned.count(), 0);
        QCOMPARE(f.windows().windows(), (QList<Window *> { a, c, b }));

        // A control inside a document belongs to that document.
        auto *field = new QLineEdit(b);
        // The field's parent is B while A is in front, so the answer must come from the parents
        // and not from the window order.
        QCOMPARE(f.windows().windowOf(field), b);
    }

    void titlesAreLookedUpOnlyAmongSeveralWindows()
    {
        WindowFixture f;
        Sheet *notes = showSheet(f, QStringLiteral("Notes"));
        // With one window open a second copy of it may be opened.
        QCOMPARE(f.windows().findWindowByTitle(QStringLiteral("Notes")), nullptr);
        Sheet *other = showSheet(f, QStringLiteral("Other"));
        QCOMPARE(f.windows().frontWindow(), other);
        // The lookup ignores case, and it does more than look: the window it finds comes to the
        // front, as the next check shows.
        QCOMPARE(f.windows().findWindowByTitle(QStringLiteral("NOTES")), notes);
        QCOMPARE(f.windows().frontWindow(), notes);
        QCOMPARE(f.windows().findWindowByTitle(QStringLiteral("Gone")), nullptr);
    }

    void newDocumentsStepOffTheWindowsAlreadyThere()
    {
        WindowFixture f;
        Sheet *first = showSheet(f, QStringLiteral("First"));
        // The second asks for the first one's place.
        auto *second = new Sheet(f.context());
        // Adopted but not yet shown, the window can still be given a place; the step aside is
        // checked once it is shown.
        f.windows().adopt(second);
        second->moveTo(first->frame()->x(), first->frame()->y());
        second->showWindow();
        // A first window at (20, 30) would put the second at (30, 40).
        QCOMPARE(second->frame()->pos(), first->frame()->pos() + QPoint(10, 10));
    }

    void framesHaveACloseBoxAndAZoomBoxWhereAsked_data()
    {
        QTest::addColumn<bool>("zoomBox");
        QTest::newRow("zoom box") << true;
        QTest::newRow("none") << false;
    }

    void framesHaveACloseBoxAndAZoomBoxWhereAsked()
    {
        QFETCH(bool, zoomBox);
        WindowFixture f;
        // Built by hand, since the zoom box is chosen in the constructor.
        auto *sheet = new Sheet(f.context(), zoomBox);
        f.windows().adopt(sheet);
        sheet->setTitle(QStringLiteral("Boxes"));
        sheet->showWindow();
        auto *frame = qobject_cast<QMdiSubWindow *>(sheet->frame());
        QVERIFY(frame);
        const Qt::WindowFlags flags = frame->windowFlags();
        // The window type shares its bits with the hints, so the mask picks it out before it is
        // compared.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::SubWindow);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), zoomBox);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Boxes"));

        // The frame's menu offers what its boxes do, and claims no shortcut.
        QStringList shown;
        // Hidden entries are left out of the list of what is offered, but they too must have no
        // shortcut.
        for (const QAction *action : frame->systemMenu()->actions()) {
            QVERIFY(action->shortcuts().isEmpty());
            if (action->isVisible() && !action->isSeparator())
                shown.append(action->text());
        }
        // The texts include the ampersands that mark the access keys, so they match Qt's
        // untranslated menu texts only.
        QCOMPARE(shown.contains(QStringLiteral("Mi&nimize")), false);
        QCOMPARE(shown.contains(QStringLiteral("Ma&ximize")), zoomBox);
        QVERIFY(shown.contains(QStringLiteral("&Close")));
    }

    void quittingClosesAllOrNone()
    {
        WindowFixture f;
        QSignalSpy closed(&f.windows(), &WindowManager::windowClosed);
        Sheet *kept = showSheet(f, QStringLiteral("Kept"));
        Sheet *plain = showSheet(f, QStringLiteral("Plain"));
        // Only one of the two windows objects, yet both must stay open and no closing may be
        // announced.
        kept->keepOpen = true;
        QVERIFY(!f.windows().closeAll());
        QVERIFY(!f.windows().isQuitting());
        QVERIFY(kept->isOpen() && plain->isOpen());
        QCOMPARE(closed.count(), 0);

        // Asked once: the windows then close without asking again.
        kept->keepOpen = false;
        QVERIFY(f.windows().closeAll());
        QVERIFY(f.windows().isQuitting());
        QCOMPARE(closed.count(), 2);
        // Both closings are already announced, but the list may empty only after further events,
        // so this check keeps the event loop running while it waits.
        QTRY_VERIFY(f.windows().windows().isEmpty());
    }
};

QTEST_MAIN(tst_WindowManager)
#include "tst_windowmanager.moc"
