/*
 * Checks how menu rows become the lines of a shortcut list, first with a small table made here,
 * then with the program's own. A row's number is its depth, from which an item's path is built.
 */
#include "kit/core/ShortcutSheet.h"

#include <QTest>

class tst_ShortcutSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Items without a key, separators and the menus themselves are left
    // out; a submenu's items name the whole path.
    void eachItemWithAKeyIsALine()
    {
        const QList<MenuRow> rows {
            { 0, MenuRow::Menu, "File", "FileMenu", {} },
            { 1, MenuRow::Item, "New", "FileNew", "Ctrl+N" },
            { 1, MenuRow::Separator, "-", {}, {} },
            { 1, MenuRow::Item, "Export to Tab...", "FileExport", {} },
            { 0, MenuRow::Menu, "Format", "FormatMenu", {} },
            { 1, MenuRow::Menu, "Style", "stylemenu", {} },
            { 2, MenuRow::Item, "Bold", "StyleBold", "Ctrl+B" },
            { 1, MenuRow::Menu, "Size", "sizeMenu", {} },
            { 0, MenuRow::Menu, "Edit", "EditMenu", {} },
            { 1, MenuRow::Item, "Redo", "EditRedo", "Ctrl+Shift+Z; Ctrl+Y" },
        };
        // Bold at depth 2 follows Style at 1 and Format at 0, which gives "Format > Style > Bold".
        // Two keys parted by a semicolon are joined with "or".
        QCOMPARE(ShortcutSheet::lines(rows),
                 QStringList({ "File > New\tCtrl+N",
                               "Format > Style > Bold\tCtrl+B",
                               "Edit > Redo\tCtrl+Shift+Z or Ctrl+Y" }));
    }

    void theProgramsTableGivesEveryShortcut()
    {
        const QStringList lines = ShortcutSheet::lines();
        int withKeys = 0;
        for (const MenuRow &row : MenuTable::rows())
            withKeys += row.shortcut.isEmpty() ? 0 : 1;
        // Rows with a key are counted independently, so a line dropped or added shows up even for
        // items not named below.
        QCOMPARE(lines.size(), withKeys);
        QVERIFY(lines.contains("File > Save To Palette\tCtrl+Alt+S"));
        QVERIFY(lines.contains("Window > Previous Window\tCtrl+Shift+F6"));
    }
};

QTEST_APPLESS_MAIN(tst_ShortcutSheet)
#include "tst_shortcutsheet.moc"
