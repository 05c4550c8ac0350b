/*
 * Tests the Help menu by opening its items, mostly with real key presses, and comparing the
 * windows they bring up with their sources. The walk is checked against the steps read from the
 * README, and the shortcut sheet against ShortcutSheet::lines(), so text and source cannot drift
 * apart unnoticed. The About test instead compares the titles recorded from two commands.
 */
#include "support/AppFixture.h"

#include "app/HelpMenu.h"
#include "app/MainFrame.h"
#include "content/StaticTextWin.h"
#include "documents/DocumentsRegistrar.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "kit/EditFieldPlus.h"
#include "kit/core/ShortcutSheet.h"
#include "tools/AboutWindow.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Finds the menu by object name and not by its place in the bar, so reordering the menus does not
// matter.
QMenu *helpMenu(AppFixture &f)
{
    return f.app().mainFrame()->menuBar()->findChild<QMenu *>(QStringLiteral("HelpMenu"));
}

// Alt+H, then the item's key, typed where the keyboard is.
void chooseByKeys(AppFixture &f, Qt::Key item)
{
    // Shortcuts and mnemonics need an active window. The checks in this helper return only from
    // the helper itself, so callers go on to test the window they expected.
    QApplication::setActiveWindow(f.app().mainFrame());
    QVERIFY(QTest::qWaitForWindowActive(f.app().mainFrame()));
    // With no document open there may be no focus widget; the frame then takes the key.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.app().mainFrame(),
                    Qt::Key_H,
                    Qt::AltModifier);
    QTRY_VERIFY(helpMenu(f)->isVisible());
    // Once the menu is up, it takes the plain letter without Alt. Waiting for it to disappear
    // makes sure that the item was taken.
    QTest::keyClick(helpMenu(f), item);
    QTRY_VERIFY(!helpMenu(f)->isVisible());
}

// The README's walk, each numbered step's first words.
QStringList readmeSteps()
{
    // README_PATH must be a string literal set by the build. If the file cannot be read, the list
    // is empty, which the caller's size check catches.
    QFile readme(QStringLiteral(README_PATH));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QLatin1String("## Your first proposal"));
    // Cuts from the heading to the next one of the same level. With the heading at 100 and the
    // next at 900, mid() takes 800 characters. Searching from start + 1 keeps it from finding its
    // own heading.
    const QString walk = text.mid(start, text.indexOf(QLatin1String("\n## "), start + 1) - start);
    QStringList steps;
    for (const QString &line : walk.split(QLatin1Char('\n'))) {
        // Takes lines that start with one digit, a dot and a space, and have text after them. "1.
        // **Open** it" becomes "Open it"; the continuation lines of a step are not collected.
        if (line.size() > 3 && line[0].isDigit() && line.mid(1, 2) == QLatin1String(". "))
            steps.append(line.mid(3).remove(QStringLiteral("**")));
    }
    return steps;
}

} // namespace

class tst_HelpMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void yourFirstProposalShowsTheReadmesWalk()
    {
        AppFixture f;
        chooseByKeys(f, Qt::Key_Y);
        StaticTextWin *walk = f.app().helpMenu().existingFirstProposal();
        QVERIFY(walk && walk->isOpen());
        QCOMPARE(walk->title(), QStringLiteral("Your First Proposal"));
        QVERIFY(walk->StaticTextField()->isReadOnly());
        const QString shown = walk->StaticTextField()->toPlainText();
        QVERIFY(shown.startsWith(QLatin1String("Your first proposal\n")));
        QVERIFY(!shown.contains(QLatin1String("**")));
        const QStringList steps = readmeSteps();
        // Without this check an empty list would let the loop below pass without comparing
        // anything.
        QVERIFY(steps.size() > 1);
        for (const QString &step : steps)
            QVERIFY2(shown.contains(step), qPrintable(step));

        // Chosen again, the one window comes forward.
        chooseByKeys(f, Qt::Key_Y);
        // The same pointer shows that the window was reused and not made a second time.
        QCOMPARE(f.app().helpMenu().existingFirstProposal(), walk);
        QCOMPARE(f.app().windows().frontWindow(), walk);
    }

    // The palette floats over the left of the document area from start-up on.
    void theWalkOpensClearOfThePalette()
    {
        AppFixture f;
        // The full start-up is needed here, since it is what puts the palette on the screen. The
        // wait lasts until the start-up document is open.
        f.app().start();
        QTRY_VERIFY(f.app().documents().existingStartupDocument()->isOpen());
        const QWidget *palette = f.app().documents().proposalPalette();
        QVERIFY(palette->isVisible());
        chooseByKeys(f, Qt::Key_Y);
        const StaticTextWin *walk = f.app().helpMenu().existingFirstProposal();
        QVERIFY(walk && walk->isOpen());
        // The walk's frame lies inside another window, so its corner is mapped to screen
        // coordinates before it is compared with the palette's rectangle.
        const QRect onScreen(walk->frame()->mapToGlobal(QPoint(0, 0)), walk->frame()->size());
        QVERIFY2(!onScreen.intersects(palette->frameGeometry()),
                 qPrintable(QStringLiteral("walk at %1,%2, palette to %3")
                                .arg(onScreen.x())
                                .arg(onScreen.y())
                                .arg(palette->frameGeometry().right())));
    }

    void keyboardShortcutsListsEveryShortcutOfTheMenus()
    {
        AppFixture f;
        chooseByKeys(f, Qt::Key_K);
        StaticTextWin *sheet = f.app().helpMenu().existingShortcuts();
        QVERIFY(sheet && sheet->isOpen());
        QCOMPARE(sheet->title(), QStringLiteral("Keyboard Shortcuts"));
        // Split into lines, so that each shortcut must match a whole line and not just a part of
        // one.
        const QStringList shown = sheet->StaticTextField()->toPlainText().split(QLatin1Char('\n'));
        for (const QString &line : ShortcutSheet::lines())
            QVERIFY2(shown.contains(line), qPrintable(line));
        // Spelled out here and not taken from ShortcutSheet, so this line is checked independently
        // of the list above.
        QVERIFY(shown.contains(QStringLiteral("The menu bar\tF10")));
    }

    void aboutIsTheSameAboutWindow()
    {
        AppFixture f;
        QVERIFY(f.choose(QStringLiteral("HelpAbout")));
        QVERIFY(f.choose(QStringLiteral("AppleAboutTessaly")));
        const QStringList shown = f.desktop().modalTitles;
        QCOMPARE(shown.size(), 2);
        // Two empty titles would also be equal, so the first must be shown to have text before the
        // two are compared.
        QVERIFY(!shown.first().isEmpty());
        QCOMPARE(shown.first(), shown.last());
    }
};

QTEST_MAIN(tst_HelpMenu)
#include "tst_helpmenu.moc"
