#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "app/WindowMenu.h"
#include "budget/workgroupWind.h"
#include "documents/FindWindow.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

QMenu *windowMenu(AppFixture &f)
{
    return f.app().mainFrame()->menuBar()->findChild<QMenu *>(QStringLiteral("WindowMenu"));
}

// The labels of the open windows the Window menu lists, a "*" after the checked one.
QStringList listed(AppFixture &f)
{
    QStringList labels;
    for (QAction *item : windowMenu(f)->actions()) {
        if (item->objectName() == QLatin1String("WindowName") && !item->isSeparator())
            labels.append(item->text() + (item->isChecked() ? QStringLiteral("*") : QString()));
    }
    return labels;
}

TextWindow *shownDocument(AppFixture &f, const QString &title = {})
{
    TextWindow *doc = f.app().documents().newDocument();
    if (!title.isEmpty())
        doc->setTitle(title);
    doc->showWindow();
    return doc;
}

void activateFrame(AppFixture &f)
{
    QApplication::setActiveWindow(f.app().mainFrame());
    QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
}

// Ctrl+F6 or Ctrl+Shift+F6 typed where the keyboard is: true when the
// window comes to the front and its frame takes the keyboard.
bool turnsTo(AppFixture &f, bool back, Window *expected)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(
        focus, Qt::Key_F6, back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    return f.app().windows().frontWindow() == expected
        && QTest::qWaitFor([&] { return QApplication::activeWindow() == expected->window(); });
}

} // namespace

class tst_WindowMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opened with its access key, the menu lists the open windows in the
    // order they were made, numbered and checked at the front one; a number
    // brings its window forward.
    void theMenuListsTheOpenWindows()
    {
        AppFixture f;
        activateFrame(f);
        TextWindow *letter = shownDocument(f, QStringLiteral("Letter"));
        shownDocument(f, QStringLiteral("Needs & Goals"));
        TextWindow *third = shownDocument(f);
        f.app().documents().proposalPalette()->showWithoutActivating();
        QTRY_COMPARE(QApplication::focusWidget(), third->textField());

        QTest::keyClick(third->textField(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(windowMenu(f)->isVisible());
        // The palette has an item of its own.
        QCOMPARE(listed(f), QStringList({ "&1 Letter", "&2 Needs && Goals", "&3 Untitled*" }));
        QTest::keyClick(windowMenu(f), Qt::Key_1);
        QTRY_VERIFY(!windowMenu(f)->isVisible());
        QCOMPARE(f.app().windows().frontWindow(), letter);
        QCOMPARE(f.app().mainFrame()->mdiArea()->activeSubWindow(), letter->frame());

        // A closed window leaves the list and the ones after it move up.
        letter->closeWithoutAsking();
        third->setTitle(QStringLiteral("Budget Notes"));
        third->bringToFront();
        windowMenu(f)->popup(QPoint(0, 0));
        QCOMPARE(listed(f), QStringList({ "&1 Needs && Goals", "&2 Budget Notes*" }));
        windowMenu(f)->close();
    }

    // Ctrl+F6 goes round every open window, the palette and the tool
    // windows too, in the order they were made; Ctrl+Shift+F6 goes back.
    void theTurnKeysGoRoundEveryWindow()
    {
        AppFixture f;
        activateFrame(f);
        TextWindow *document = shownDocument(f);
        ProposalPalette *palette = f.app().documents().proposalPalette();
        palette->showWithoutActivating();
        workgroupWind *group = f.app().budgets().workGroup();
        group->showWindow();
        FindWindow *find = f.app().documents().findWindow();
        find->showWindow();
        QApplication::setActiveWindow(find);
        QTRY_COMPARE(QApplication::activeWindow(), find);
        const QList<Window *> order { document, palette, group, find };
        QCOMPARE(f.app().windowMenu().openWindows(), order);

        // From the floating Find window round the end to the document, whose
        // field takes the keyboard; from the palette's list on to the work
        // group in the frame, and back.
        QVERIFY(turnsTo(f, false, document));
        QCOMPARE(QApplication::focusWidget(), document->textField());
        QVERIFY(turnsTo(f, false, palette));
        QVERIFY(turnsTo(f, false, group));
        QVERIFY(turnsTo(f, true, palette));
        QVERIFY(turnsTo(f, true, document));
        QVERIFY(turnsTo(f, true, find));
    }

    void enablingFollowsTheOpenWindows()
    {
        AppFixture f;
        const QStringList items { "WindowNext", "WindowPrevious", "WindowCascade",
                                  "WindowTile", "WindowPalette",  "WindowFind" };
        auto enabled = [&] {
            QStringList on;
            for (const QString &name : items) {
                if (f.isEnabled(name))
                    on.append(name);
            }
            return on;
        };
        // The palette can always be brought forward; there is nothing to turn to.
        QCOMPARE(enabled(), QStringList({ "WindowPalette" }));
        f.app().documents().proposalPalette()->showWithoutActivating();
        QCOMPARE(enabled(), QStringList({ "WindowPalette" }));
        shownDocument(f);
        QCOMPARE(enabled(),
                 QStringList({ "WindowNext",
                               "WindowPrevious",
                               "WindowCascade",
                               "WindowTile",
                               "WindowPalette" }));
        f.app().documents().findWindow()->showWindow();
        QCOMPARE(enabled(), items);
        f.app().documents().findWindow()->closeWithoutAsking();
        QVERIFY(!f.isEnabled(QStringLiteral("WindowFind")));
    }

    void paletteAndFindComeForward()
    {
        AppFixture f;
        activateFrame(f);
        TextWindow *doc = shownDocument(f);
        ProposalPalette *palette = f.app().documents().proposalPalette();
        palette->showWithoutActivating();
        FindWindow *find = f.app().documents().findWindow();
        find->showWindow();
        doc->bringToFront();
        QTRY_COMPARE(f.app().windows().frontWindow(), doc);

        QVERIFY(f.choose(QStringLiteral("WindowPalette")));
        QTRY_COMPARE(f.app().windows().frontWindow(), palette);
        QTRY_COMPARE(QApplication::activeWindow(), palette);
        QVERIFY(f.choose(QStringLiteral("WindowFind")));
        QTRY_COMPARE(f.app().windows().frontWindow(), find);
        QTRY_COMPARE(QApplication::activeWindow(), find);
    }

    // Untitled windows keep their title but read apart: the order they were
    // opened in and their first words, as a reader meets their frames.
    void windowsOfOneTitleAreToldApart()
    {
        AppFixture f;
        TextWindow *letter = shownDocument(f);
        letter->textField()->insertPlainText(
            QStringLiteral("Dear Ms. Lee,\nthank you for your letter"));
        TextWindow *proposal = shownDocument(f, QStringLiteral("Proposal"));
        TextWindow *blank = shownDocument(f);
        auto reads = [](Window *window, QAccessible::Text text) {
            QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window->frame());
            return frame ? frame->text(text) : QStringLiteral("(none)");
        };
        QCOMPARE(reads(letter, QAccessible::Name), QStringLiteral("Untitled"));
        QCOMPARE(reads(blank, QAccessible::Name), QStringLiteral("Untitled"));
        QCOMPARE(reads(letter, QAccessible::Description),
                 QStringLiteral("Opened 1st, begins: Dear Ms. Lee, thank you for"));
        QCOMPARE(reads(blank, QAccessible::Description), QStringLiteral("Opened 3rd, empty"));
        QCOMPARE(reads(proposal, QAccessible::Description), QString());

        // What is typed shows once the user turns to another window.
        blank->textField()->insertPlainText(QStringLiteral("Budget notes"));
        letter->bringToFront();
        QCOMPARE(reads(blank, QAccessible::Description),
                 QStringLiteral("Opened 3rd, begins: Budget notes"));
        // Alone with its title, a window needs no description.
        letter->closeWithoutAsking();
        QCOMPARE(reads(blank, QAccessible::Description), QString());
    }

    void cascadeAndTileArrangeTheDocuments()
    {
        AppFixture f;
        const QList<TextWindow *> docs { shownDocument(f), shownDocument(f), shownDocument(f) };
        auto frames = [&] {
            QList<QRect> rects;
            for (TextWindow *doc : docs)
                rects.append(doc->frame()->geometry());
            return rects;
        };

        QVERIFY(f.choose(QStringLiteral("WindowTile")));
        const QRect area = f.app().mainFrame()->mdiArea()->viewport()->rect();
        const QList<QRect> tiled = frames();
        for (qsizetype i = 0; i < tiled.size(); ++i) {
            QVERIFY(area.contains(tiled[i]));
            for (qsizetype j = i + 1; j < tiled.size(); ++j)
                QVERIFY(!tiled[i].intersects(tiled[j]));
        }

        QVERIFY(f.choose(QStringLiteral("WindowCascade")));
        const QList<QRect> cascaded = frames();
        QVERIFY(cascaded[0].intersects(cascaded[1]));
        QVERIFY(cascaded[0].topLeft() != cascaded[1].topLeft());
        QVERIFY(cascaded[1].topLeft() != cascaded[2].topLeft());
    }
};

QTEST_MAIN(tst_WindowMenu)
#include "tst_windowmenu.moc"
