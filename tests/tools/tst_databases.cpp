/*
 * Works the donor databases through the running application: importing by menu, the elements of
 * the database submenu, the list windows and the remove dialog. An import takes its file from an
 * answer queued on the fixture's desktop, stores a CR LF copy, adds a menu element and opens the
 * list, or raises the window already open for that name. Element 0 is the separator, and databases
 * take rising indexes from 1 that are not reused. databaseCount therefore gives the last index
 * handed out, not the number of databases still listed. Most checks compare the menu elements, the
 * stored files, the open windows and the recorded messages after each step.
 */
#include "support/AppFixture.h"

#include "app/MainFrame.h"
#include "documents/ProposalPalette.h"
#include "documents/TextWindow.h"
#include "support/TestFiles.h"
#include "tools/core/DBListModel.h"
#include "tools/databaseWindow.h"
#include "tools/removeDBwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace {

const QString array = QStringLiteral("databaseSubMenu");

QString databasePath(AppFixture &f, const QString &name)
{
    return f.path(QStringLiteral("Data Files/Database/") + name);
}

// The live elements of the Donor Databases array, as index: text.
QStringList elements(App &app)
{
    QStringList texts;
    // The ids are keys into the menu model and differ from the index within the array. Printing
    // the index with the text makes gaps visible: after a removal the list may read "0: -", "2:
    // Grants".
    for (int id : app.context().menu.elements(array)) {
        const MenuModel::Entry &entry = app.context().menu.entry(id);
        texts.append(QStringLiteral("%1: %2").arg(entry.index).arg(entry.text));
    }
    return texts;
}

QStringList rowsOf(databaseWindow *window)
{
    QStringList rows;
    // Reading column 0 is enough, as a list has a single column and tabs stay within the cell.
    for (int row = 0; row < window->model()->rowCount(); ++row)
        rows.append(window->model()->cell(row, 0));
    return rows;
}

// Null when the front window is of another kind, such as a document, so comparing the result with
// a known window also proves that this window is in front.
databaseWindow *frontList(AppFixture &f)
{
    return qobject_cast<databaseWindow *>(f.app().windows().frontWindow());
}

} // namespace

// The folder for source files is shared by the tests of this class, while each test has its own
// application fixture. The import helper writes its source anew before use, so files left by
// earlier tests do no harm.
class tst_Databases : public QObject
{
    Q_OBJECT

    QTemporaryDir m_sources;

    // Imports a file of that name and content through the menu.
    void import(AppFixture &f, const QString &name, const QByteArray &bytes)
    {
        const QString source = m_sources.filePath(name);
        writeTestFile(source, bytes);
        // The answer has to be queued before the command is chosen, because the command asks for
        // the file while it runs.
        f.desktop().openAnswers << source;
        // QVERIFY returns from this helper only. The calling test goes on after a failure, and so
        // checks the window it gets before using it.
        QVERIFY(f.choose(QStringLiteral("ImportTextFile")));
    }

    // Returns null on failure and leaves the check to the caller, because QVERIFY contains a plain
    // return and cannot stand in a function with a result.
    std::unique_ptr<AppFixture> withDatabaseFolder()
    {
        auto f = std::make_unique<AppFixture>();
        if (!QDir().mkpath(f->path(QStringLiteral("Data Files/Database"))))
            return nullptr;
        return f;
    }

private Q_SLOTS:
    void startUpListsTheFolder()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        writeTestFile(databasePath(*f, QStringLiteral("Kresge")), "a\r\n");
        writeTestFile(databasePath(*f, QStringLiteral("annenberg")), "b\r\n");
        // The files are already there, yet the command is still disabled: its state comes from
        // filling the menu, not from looking at the folder.
        QVERIFY(!f->isEnabled(QStringLiteral("DatabaseRemove")));
        f->app().tools().databases().fillDatabaseMenu();
        // The order ignores case. By character code "Kresge" would come before "annenberg".
        QCOMPARE(elements(f->app()), QStringList({ "0: -", "1: annenberg", "2: Kresge" }));
        QCOMPARE(f->app().tools().databases().databaseCount(), 2);
        QVERIFY(f->isEnabled(QStringLiteral("DatabaseRemove")));
        QVERIFY(f->app().context().menu.isElementEnabled(array, 2));
    }

    // A folder missing at either level is an ordinary start, the same as an empty one, and gives a
    // menu with only its separator.
    void startUpWithoutDatabases_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty Database folder") << "Data Files/Database";
        QTest::newRow("no Database folder") << "Data Files";
        QTest::newRow("no Data Files") << "";
    }

    void startUpWithoutDatabases()
    {
        QFETCH(QString, folder);
        AppFixture f;
        if (!folder.isEmpty())
            QVERIFY(QDir().mkpath(f.path(folder)));
        f.app().tools().databases().fillDatabaseMenu();
        QCOMPARE(f.app().tools().databases().databaseCount(), 0);
        QCOMPARE(elements(f.app()), QStringList({ "0: -" }));
        QVERIFY(f.isEnabled(QStringLiteral("ImportTextFile")));
        QVERIFY(!f.isEnabled(QStringLiteral("DatabaseRemove")));

        // The menu shows both items and the separator after them.
        // Reached as the user does, through Background.
        QMenuBar *bar = f.app().mainFrame()->menuBar();
        auto *background = bar->findChild<QMenu *>(QStringLiteral("Background"));
        QVERIFY(background);
        background->popup(QPoint(0, 0));
        auto *menu = bar->findChild<QMenu *>(QStringLiteral("dbMenu"));
        QVERIFY(menu);
        menu->popup(QPoint(0, 0));
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        // The texts carry the access keys the menu bar gave them.
        QCOMPARE(actions[0]->text(), QStringLiteral("&Import Database..."));
        QCOMPARE(actions[1]->text(), QStringLiteral("&Remove..."));
        QVERIFY(!actions[1]->isEnabled());
        QVERIFY(actions[2]->isSeparator());
        // QMenu by default hides a separator that has nothing after it. A height above zero shows
        // that this one is drawn even without databases below it.
        QVERIFY(menu->actionGeometry(actions[2]).height() > 0);
        menu->close();
        background->close();
    }

    void importStoresACopyAndShowsIt_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QByteArray>("stored");
        // Three sources that differ only in their line ends share these rows and this stored form.
        const QStringList two { "Ford Foundation", "Kellogg" };
        const QByteArray twoStored("Ford Foundation\r\nKellogg\r\n");
        QTest::newRow("CR") << QByteArray("Ford Foundation\rKellogg\r") << two << twoStored;
        QTest::newRow("CR LF") << QByteArray("Ford Foundation\r\nKellogg\r\n") << two << twoStored;
        QTest::newRow("LF, no final end")
            << QByteArray("Ford Foundation\nKellogg") << two << twoStored;
        // An empty file is still a database, with one empty row and a stored CR LF.
        QTest::newRow("empty") << QByteArray() << QStringList { "" } << QByteArray("\r\n");
        QTest::newRow("tabs stay in the one cell")
            << QByteArray("Ford\tNew York\t$5,000") << QStringList { "Ford\tNew York\t$5,000" }
            << QByteArray("Ford\tNew York\t$5,000\r\n");
    }

    void importStoresACopyAndShowsIt()
    {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, rows);
        QFETCH(QByteArray, stored);
        auto f = withDatabaseFolder();
        QVERIFY(f);
        import(*f, QStringLiteral("Regional Donors"), source);

        QCOMPARE(readTestFile(databasePath(*f, QStringLiteral("Regional Donors"))), stored);
        QCOMPARE(elements(f->app()), QStringList({ "0: -", "1: Regional Donors" }));
        QCOMPARE(f->app().tools().databases().databaseCount(), 1);
        databaseWindow *window = frontList(*f);
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Regional Donors"));
        QCOMPARE(window->model()->columnCount(), 1);
        QCOMPARE(rowsOf(window), rows);
        QCOMPARE(f->desktop().messages, QStringList());
    }

    void cancelledImportDoesNothing()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        // An empty path is what the file dialog gives when it is cancelled. The command itself
        // still counts as chosen.
        f->desktop().openAnswers << QString();
        QVERIFY(f->choose(QStringLiteral("ImportTextFile")));
        QCOMPARE(f->app().tools().databases().databaseCount(), 0);
        QCOMPARE(f->app().windows().windows().size(), 0);
        QCOMPARE(QDir(f->path(QStringLiteral("Data Files/Database"))).entryList(QDir::Files).size(),
                 0);
    }

    void reimportReplacesTheCopyAndAddsAnElement()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        import(*f, QStringLiteral("Donors"), "Old One\rOld Two\r");
        databaseWindow *first = frontList(*f);
        QVERIFY(first);
        // A document is put in front first, so the second import has to raise the list. Otherwise
        // the list would be in front already and the check below would prove nothing.
        f->app().documents().newDocument()->showWindow();

        import(*f, QStringLiteral("Donors"), "New\r");
        QCOMPARE(readTestFile(databasePath(*f, QStringLiteral("Donors"))), QByteArray("New\r\n"));
        // The second import replaces the file but adds an element of the same text, so the menu
        // holds two entries for one file.
        QCOMPARE(elements(f->app()), QStringList({ "0: -", "1: Donors", "2: Donors" }));
        QCOMPARE(f->app().tools().databases().databaseCount(), 2);
        // The open window is raised, not refreshed.
        QCOMPARE(frontList(*f), first);
        QCOMPARE(rowsOf(first), QStringList({ "Old One", "Old Two" }));

        // Both elements lead to the same window.
        f->app().documents().newDocument()->showWindow();
        QVERIFY(f->choose(array, 1));
        QCOMPARE(frontList(*f), first);
        f->app().documents().newDocument()->showWindow();
        QVERIFY(f->choose(array, 2));
        QCOMPARE(frontList(*f), first);
        // The three documents and the one list. A second window for the same database would make
        // five.
        QCOMPARE(f->app().windows().windows().size(), 4);
    }

    void removeListsTheLiveElementsAndRemovesEveryElementOfExactlyThatName()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        import(*f, QStringLiteral("Donors"), "a\r");
        import(*f, QStringLiteral("Grants"), "b\r");
        import(*f, QStringLiteral("donors"), "c\r"); // another file on this system
        import(*f, QStringLiteral("Trusts"), "d\r");
        // The last import is in front, so this is the window of "Trusts", which is removed below.
        databaseWindow *open = frontList(*f);
        QCOMPARE(f->app().tools().databases().databaseCount(), 4);

        {
            // The dialog is built directly and gets the last index handed out, so it can go
            // through the elements from 1 up to that number. The block ends its life before the
            // menu is checked.
            removeDBwindow dialog(f->app().context(), f->app().tools().databases().databaseCount());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Remove Database"));
            QListWidget *list = dialog.DBlist();
            QCOMPARE(list->count(), 4);
            QCOMPARE(list->item(2)->text(), QStringLiteral("donors"));
            QVERIFY(!dialog.rButton()->isEnabled());
            QVERIFY(dialog.rButton()->isDefault());
            // Rows 0 and 3 are "Donors" and "Trusts". The remove button is enabled only while
            // something is selected.
            list->item(0)->setSelected(true);
            list->item(3)->setSelected(true);
            QVERIFY(dialog.rButton()->isEnabled());
            QSignalSpy accepted(&dialog, &QDialog::accepted);
            dialog.rButton()->click();
            QCOMPARE(accepted.count(), 1);
        }
        // "donors" is a file of its own and stays.
        QCOMPARE(elements(f->app()), QStringList({ "0: -", "2: Grants", "3: donors" }));
        QCOMPARE(QDir(f->path(QStringLiteral("Data Files/Database"))).entryList(QDir::Files),
                 QStringList({ "donors", "Grants" }));
        // Two databases are gone but the count stays at 4, as it marks the last index given.
        QCOMPARE(f->app().tools().databases().databaseCount(), 4);
        QVERIFY(f->isEnabled(QStringLiteral("DatabaseRemove")));
        QVERIFY(f->app().windows().windows().contains(open)); // its window stays open

        {
            // The count passed is still 4 while the dialog lists two rows, so indexes that no
            // longer exist must be passed over.
            removeDBwindow dialog(f->app().context(), f->app().tools().databases().databaseCount());
            QCOMPARE(dialog.DBlist()->count(), 2);
            dialog.DBlist()->item(0)->setSelected(true);
            // Taking back the only selection has to disable the button again.
            dialog.DBlist()->item(0)->setSelected(false);
            QVERIFY(!dialog.rButton()->isEnabled());
            dialog.DBlist()->item(0)->setSelected(true);
            dialog.DBlist()->item(1)->setSelected(true);
            dialog.rButton()->click();
        }
        QCOMPARE(elements(f->app()), QStringList({ "0: -" }));
        QVERIFY(!f->isEnabled(QStringLiteral("DatabaseRemove")));

        // Indexes are never given twice.
        import(*f, QStringLiteral("Grants"), "e\r");
        // The name was used before at index 2, but the new element follows the last index, 4, and
        // becomes 5.
        QCOMPARE(elements(f->app()), QStringList({ "0: -", "5: Grants" }));
        QCOMPARE(f->app().tools().databases().databaseCount(), 5);
        QVERIFY(f->isEnabled(QStringLiteral("DatabaseRemove")));
    }

    // Each row creates a window whose title equals the database name, or differs from it only in
    // case. A search by title alone could raise that window and never show the database.
    void aDatabaseOpensWhateverOtherWindowsAreCalled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        QTest::newRow("the palette's title") << QStringLiteral("Palette") << QString();
        QTest::newRow("a document's title") << QStringLiteral("Untitled") << QString();
        QTest::newRow("another database but for case")
            << QStringLiteral("donors") << QStringLiteral("Donors");
    }

    void aDatabaseOpensWhateverOtherWindowsAreCalled()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        auto f = withDatabaseFolder();
        QVERIFY(f);
        // The palette and a new document supply the titles for the first two rows, so they must be
        // open before the import.
        f->app().documents().proposalPalette()->showWindow();
        f->app().documents().newDocument()->showWindow();
        if (!other.isEmpty())
            import(*f, other, "Other\r");
        import(*f, name, "Wanted\r");
        databaseWindow *shown = frontList(*f);
        QVERIFY(shown);
        QCOMPARE(shown->title(), name);
        QCOMPARE(rowsOf(shown), QStringList { "Wanted" });

        // Chosen again from the menu, the same window comes forward.
        f->app().documents().newDocument()->showWindow();
        // Taken after the extra document is opened, so the comparison below counts only what
        // choosing the element adds, which must be nothing.
        const int windows = f->app().windows().windows().size();
        // The wanted database was imported last, so the count is also its index: 1 in the first
        // two rows, 2 in the row that imports another one before it.
        QVERIFY(f->choose(array, f->app().tools().databases().databaseCount()));
        QCOMPARE(frontList(*f), shown);
        QCOMPARE(f->app().windows().windows().size(), windows);
    }

    void cancelRemovesNothing()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        import(*f, QStringLiteral("Donors"), "a\r");
        // Queued before the command, because the dialog is answered while the command runs.
        f->desktop().modalAnswers << QStringLiteral("Cancel");
        QVERIFY(f->choose(QStringLiteral("DatabaseRemove")));
        // The title on record proves that the dialog was really shown and then cancelled.
        QCOMPARE(f->desktop().modalTitles, QStringList({ "Remove Database" }));
        QCOMPARE(f->desktop().unexpectedDialogs, 0);
        QCOMPARE(elements(f->app()), QStringList({ "0: -", "1: Donors" }));
        QVERIFY(QFile::exists(databasePath(*f, QStringLiteral("Donors"))));
    }

    void copyTakesTheSelectedRow()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        import(*f, QStringLiteral("Donors"), "Ford\tNY\rKellogg\tMI\r");
        databaseWindow *window = frontList(*f);
        QVERIFY(window);
        QVERIFY(f->isEnabled(QStringLiteral("EditCopy")));
        QVERIFY(f->isEnabled(QStringLiteral("FileClose")));

        window->DBList()->setCurrentIndex(window->model()->index(1, 0));
        QVERIFY(f->choose(QStringLiteral("EditCopy")));
        // The whole cell is copied, with the tab inside it.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Kellogg\tMI"));

        // Only the selection is cleared. Copying then empties the clipboard and does not leave the
        // row of the previous copy there.
        window->DBList()->clearSelection();
        QVERIFY(f->choose(QStringLiteral("EditCopy")));
        QCOMPARE(QApplication::clipboard()->text(), QString());

        QVERIFY(f->choose(QStringLiteral("FileClose")));
        QCOMPARE(f->app().windows().windows().size(), 0);
    }

    void rowsAreDraggedOutAsText()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        import(*f, QStringLiteral("Donors"), "Ford\rKellogg\r");
        databaseWindow *window = frontList(*f);
        QVERIFY(window);
        DBListModel *model = window->model();
        const QModelIndex kellogg = model->index(1, 0);
        QVERIFY(model->flags(kellogg) & Qt::ItemIsDragEnabled);
        QVERIFY(window->DBList()->dragEnabled());
        // The model is asked directly, with no drag simulated. mimeData hands over a new object
        // that the caller has to delete, hence the unique_ptr.
        std::unique_ptr<QMimeData> mime(model->mimeData({ kellogg }));
        QVERIFY(mime);
        QCOMPARE(mime->text(), QStringLiteral("Kellogg"));
        QCOMPARE(window->DBList()->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void failuresAreReportedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no Data Files") << ""
                                       << "Data Files";
        QTest::newRow("no Database folder") << "Data Files"
                                            << "Database";
    }

    // A failed import shows one message that names the missing folder. It adds no element, raises
    // no count, opens no window and does not create the folder.
    void failuresAreReportedAndChangeNothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        AppFixture f;
        if (!folder.isEmpty())
            QVERIFY(QDir().mkpath(f.path(folder)));
        import(f, QStringLiteral("Donors"), "a\r");
        QCOMPARE(f.desktop().messages.size(), 1);
        QVERIFY2(f.desktop().messages.first().contains(reason),
                 qPrintable(f.desktop().messages.first()));
        QCOMPARE(f.app().tools().databases().databaseCount(), 0);
        QCOMPARE(elements(f.app()), QStringList({ "0: -" }));
        QCOMPARE(f.app().windows().windows().size(), 0);
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("Data Files/Database"))));
    }

    void databaseGoneBeforeItsWindowOpens()
    {
        auto f = withDatabaseFolder();
        QVERIFY(f);
        writeTestFile(databasePath(*f, QStringLiteral("Kresge")), "a\r\n");
        f->app().tools().databases().fillDatabaseMenu();
        // The file goes after the menu was filled, so element 1 now names a file that no longer
        // exists.
        QVERIFY(QFile::remove(databasePath(*f, QStringLiteral("Kresge"))));
        // Choosing the element still works. The failure appears when the list is read, and it ends
        // in one message with the database's name and no empty window.
        QVERIFY(f->choose(array, 1));
        QCOMPARE(f->app().windows().windows().size(), 0);
        QCOMPARE(f->desktop().messages.size(), 1);
        QVERIFY(f->desktop().messages.first().contains(QStringLiteral("Kresge")));
    }
};

// QTEST_MAIN creates the application object that the windows, menus and clipboard used here depend
// on.
QTEST_MAIN(tst_Databases)
#include "tst_databases.moc"
