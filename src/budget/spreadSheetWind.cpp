/*
 * The budget window: two grids side by side, labels in column A and amounts in B to F, with one
 * scroll bar, headers and a formula line. The grids are also the stores m_sheet computes from, so
 * an edit in a grid reaches the formulas without copying. Edits go through textChanged, which
 * marks the budget changed and brings the formula line and visible totals up to date. Loading goes
 * through loadData, whose callers then set file, title and format as they need. Saving goes
 * through saveFormatted, and m_changed decides whether closing asks and whether a recovery copy is
 * made.
 */
#include "spreadSheetWind.h"

#include "BudgetPrinter.h"
#include "budget/core/BudgetFile.h"
#include "budget/core/NumberText.h"
#include "documents/OfficeExport.h"
#include "documents/PrintJob.h"
#include "grid/GridHeader.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/SaveSteps.h"
#include "kit/TextSaver.h"
#include "kit/WindowContext.h"
#include "kit/core/MenuModel.h"
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextDocument>

namespace {

// The formula line and the column letters sit above the grids, the row
// numbers beside them; the window grows by them and the grids keep their sizes.
constexpr int lineHeight = 20;
constexpr int headerHeight = 16;
constexpr int headerWidth = 24;
constexpr int top = lineHeight + headerHeight;
constexpr int left = headerWidth;
constexpr int gridHeight = 407;
// Comes to 584 by 443 pixels: 24 + 560 across, and 20 + 16 + 407 down.
const QSize designSize(headerWidth + 560, top + gridHeight);
constexpr int rowHeight = 17;
// 24 rows of 17 pixels make 408, one more than gridHeight, so the last row counts as in view. The
// scroll range and the search for visible formulas both rest on this number.
constexpr int rowsInView = 24;
// Values the user should check are drawn in this red.
const QColor errorColour(204, 0, 0);

// Keys that may enter the sheet from the window although they type nothing; keyPressEvent treats
// them apart from text.
bool isMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        return true;
    default:
        return false;
    }
}

// Shift is not among the modifiers tested, so capitals count as typing. Keys whose text is a
// control character, such as Escape, fail the test for a printable character.
bool typesText(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

// m_sheet holds references to the two canvases as its label and value stores, so they must exist
// before it and outlive its use. The callbacks given to m_palette and m_recovery capture this
// window and read its current state when called.
spreadSheetWind::spreadSheetWind(const WindowContext &context)
    : Window(context, Document)
    , m_canvas1(new spreadSheet(this))
    , m_canvas2(new spreadSheet(this))
    , m_entryField1(new ssField(this))
    , m_entryField2(new ssField(this))
    , m_line1(new QWidget(this))
    , m_scrollBar1(new QScrollBar(Qt::Vertical, this))
    , m_formulaLine(new QLabel(this))
    , m_sheet(*m_canvas1, *m_canvas2)
    , m_palette(context, [this](const QString &path) { return saveFormatted(path); })
    , m_recovery(*this, [this] { return recoveryCopy(); })
    , m_watch(*this)
{
    setTitle(QStringLiteral("Untitled"));
    setZoomBox(false);
    resize(designSize);
    setMinimumSize(designSize);
    setMaximumSize(designSize);
    // Until a cell is entered the window itself holds the focus, so that its
    // frame becomes the active one when it is shown.
    setFocusPolicy(Qt::ClickFocus);

    for (spreadSheet *grid : { m_canvas1, m_canvas2 }) {
        grid->setDesktop(&context.desktop);
        grid->setFocusScope(this);
    }
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setAccessibleName(QStringLiteral("Budget items"));
    m_canvas1->setGeometry(left, top, 170, gridHeight);
    m_canvas2->setObjectName(QStringLiteral("Canvas2"));
    m_canvas2->setAccessibleName(QStringLiteral("Budget amounts"));
    m_canvas2->setGeometry(left + 170, top, 375, gridHeight);
    setUpFormulaLine();
    setUpHeaders();
    m_entryField1->setObjectName(QStringLiteral("entryField1"));
    setUpField(m_entryField1, QRect(left + 44, top + 72, 80, 18));
    m_entryField2->setObjectName(QStringLiteral("entryField2"));
    setUpField(m_entryField2, QRect(left + 292, top + 72, 80, 18));

    // The divider between the grids lies over the value grid's first pixels.
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setAccessibleName(QStringLiteral("Divider"));
    m_line1->setGeometry(left + 170, top, 1, gridHeight);
    m_line1->setAutoFillBackground(true);
    QPalette black = m_line1->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_line1->setPalette(black);
    m_line1->raise();

    m_scrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    m_scrollBar1->setAccessibleName(QStringLiteral("Rows"));
    m_scrollBar1->setGeometry(left + 545, top - 1, 16, gridHeight + 2);
    // The position is the number of rows scrolled past: 80 - 24 = 56 is the highest, which shows
    // rows 57 to 80.
    m_scrollBar1->setRange(0, BudgetSheet::rowCount - rowsInView);
    m_scrollBar1->setSingleStep(1);
    m_scrollBar1->setPageStep(10);
    m_scrollBar1->setTracking(true);
    connect(m_scrollBar1, &QScrollBar::valueChanged, this, &spreadSheetWind::scrollTo);

    // Widths must agree with the geometry above: one column of 170 pixels, and five of 75 that
    // make 375.
    setUpGrid(m_canvas1, m_entryField1, 170, 1);
    setUpGrid(m_canvas2, m_entryField2, 75, 5);
    m_canvas2->setAlignRight(true);

    connect(m_entryField1, &ssField::shiftRight, this, [this](int, int y) {
        // Leaving column A to the right always lands in column B.
        m_canvas2->setCellFocus(1, y);
    });
    // Only x of -1 crosses over to column A, in the same row; other values are left alone here.
    connect(m_entryField2, &ssField::shiftLeft, this, [this](int x, int y) {
        if (x == -1)
            m_canvas1->setCellFocus(1, y);
    });
    addCommandHandlers();
}

void spreadSheetWind::setUpFormulaLine()
{
    m_formulaLine->setObjectName(QStringLiteral("FormulaLine"));
    m_formulaLine->setAccessibleDescription(QStringLiteral("The current cell and its formula"));
    m_formulaLine->setTextFormat(Qt::PlainText);
    m_formulaLine->setFont(DesignFont::geneva(12));
    m_formulaLine->setGeometry(0, 0, designSize.width(), lineHeight - 1);
    m_formulaLine->setContentsMargins(4, 0, 4, 0);
    m_lineRule = new QWidget(this);
    m_lineRule->setObjectName(QStringLiteral("FormulaRule"));
    m_lineRule->setGeometry(0, lineHeight - 1, designSize.width(), 1);
    m_lineRule->setAutoFillBackground(true);
    QPalette black = m_lineRule->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_lineRule->setPalette(black);
    updateFormulaLine();
}

void spreadSheetWind::setUpHeaders()
{
    m_columnHeader1 = new GridHeader(m_canvas1, Qt::Horizontal, this);
    m_columnHeader1->setGeometry(left, lineHeight, 170, headerHeight);
    m_columnHeader2 = new GridHeader(m_canvas2, Qt::Horizontal, this);
    m_columnHeader2->setGeometry(left + 170, lineHeight, 375, headerHeight);
    // One row header is enough, built on the label grid, because scrollTo gives both grids the
    // same vertical position.
    m_rowHeader = new GridHeader(m_canvas1, Qt::Vertical, this);
    m_rowHeader->setGeometry(0, top, headerWidth, gridHeight);
    for (GridHeader *header : { m_columnHeader1, m_columnHeader2, m_rowHeader })
        header->setFont(DesignFont::geneva(9));
    m_columnHeader1->setObjectName(QStringLiteral("ColumnLetters1"));
    m_columnHeader1->setAccessibleName(QStringLiteral("Column letter"));
    m_columnHeader2->setObjectName(QStringLiteral("ColumnLetters2"));
    m_columnHeader2->setAccessibleName(QStringLiteral("Column letters"));
    m_rowHeader->setObjectName(QStringLiteral("RowNumbers"));
    m_rowHeader->setAccessibleName(QStringLiteral("Row numbers"));
}

void spreadSheetWind::setUpField(ssField *field, const QRect &geometry)
{
    field->setGeometry(geometry);
    field->setSingleLine(true);
    // The budget file cuts longer texts, so none can be typed either.
    field->setMaximumLength(int(BudgetFile::maximumCellLength));
    field->hide();
    connect(field, &ssField::TextChange, this, &spreadSheetWind::textChanged);
}

// The handlers are set before open() at the end, since a signal sent before its connection would
// be lost. field becomes the grid's entry, and columns counts the grid's own columns, 1 or 5, not
// the sheet's.
void spreadSheetWind::setUpGrid(spreadSheet *grid, ssField *field, int width, int columns)
{
    connect(grid, &spreadSheet::Open, this, [grid, field, width, columns] {
        grid->setGridWidth(width);
        grid->setGridHeight(rowHeight);
        grid->setDefaultFontSize(10);
        grid->bind(field);
        grid->setCells(columns, BudgetSheet::rowCount);
    });
    grid->setDrawCellHandler([this, grid](int column, int row, const QString &text) {
        return drawCell(grid, column, row, text);
    });
    grid->setMouseDownHandler([](int, int, int, int) { return false; });
    // Cells are named by their sheet columns: A for the labels, B to F.
    grid->setColumnNameHandler(
        [this, grid](int x) { return BudgetSheet::columnName(grid == m_canvas1 ? 1 : x + 1); });
    grid->setCellColourHandler(
        [this, grid](int column, int row) { return cellColour(grid, column, row); });
    // Both grids share the scroll bar's one position.
    grid->setScrollHandler([this](int, int y) { m_scrollBar1->setValue(y); });
    connect(grid, &spreadSheet::cellChanged, this, [this, grid](int column, int row) {
        cellChanged(grid, column, row);
    });
    // The stores must have their shape before a file fills them.
    grid->open();
}

void spreadSheetWind::addCommandHandlers()
{
    // The handlers for saving return true whatever the save's outcome: the command counts as
    // handled even when the user cancels. Only cancelClose uses what saveTheFile returns.
    addHandler(QStringLiteral("FileSave"), [this] {
        saveTheFile(false);
        return true;
    });
    addHandler(QStringLiteral("FileSaveAs"), [this] {
        saveTheFile(true);
        return true;
    });
    addHandler(QStringLiteral("FileSaveToPalette"), [this] {
        saveToPalette(false);
        return true;
    });
    addHandler(QStringLiteral("FileExport"), [this] { return fileExport(); });
    addHandler(QStringLiteral("FilePrint"), [this] {
        PrintJob(context(), frame()).print(*BudgetPrinter::document(m_sheet), title());
        return true;
    });
    addHandler(QStringLiteral("FileExportPDF"), [this] {
        PrintJob(context(), frame())
            .exportPdf(*BudgetPrinter::document(m_sheet), title(), m_documentFile);
        return true;
    });
    addHandler(QStringLiteral("FileExportWord"), [this] {
        OfficeExport(context(), frame())
            .run(ExportFile::word, *BudgetPrinter::document(m_sheet), title(), m_documentFile);
        return true;
    });
    addHandler(QStringLiteral("FileExportOpenDocument"), [this] {
        OfficeExport(context(), frame())
            .run(ExportFile::openDocument,
                 *BudgetPrinter::document(m_sheet),
                 title(),
                 m_documentFile);
        return true;
    });
    addArrayHandler(QStringLiteral("FontName"), [this](int index) { return fontName(index); });
    addHandler(QStringLiteral("StyleBold"), [this] {
        return styleToggle(QStringLiteral("StyleBold"), &GridModel::setCellBold);
    });
    addHandler(QStringLiteral("StyleItalic"), [this] {
        return styleToggle(QStringLiteral("StyleItalic"), &GridModel::setCellItalic);
    });
    addHandler(QStringLiteral("StyleUnderline"), [this] {
        return styleToggle(QStringLiteral("StyleUnderline"), &GridModel::setCellUnderline);
    });
    addHandler(QStringLiteral("StylePlainText"), [this] { return stylePlainText(); });
    addArrayHandler(QStringLiteral("SizeM"), [this](int index) { return sizeM(index); });
}

// The window itself rather than an entry field, so that no cell is entered just by opening. The
// cast is needed because a const method hands out a pointer to its own object.
QWidget *spreadSheetWind::initialFocus() const
{
    return const_cast<spreadSheetWind *>(this);
}

bool spreadSheetWind::focusNextPrevChild(bool)
{
    // Tab from the window itself goes into the sheet, not to the next window.
    enterSheet();
    // True tells Qt that the focus has been dealt with; false would let it look further for the
    // next widget.
    return true;
}

void spreadSheetWind::opened()
{
    // Horizontally centred in the frame, in its upper part.
    const QWidget *area = frame()->parentWidget();
    if (!area || frame() == this)
        return;
    const QSize outer = frame()->size();
    // A quarter of the spare height goes above the frame: in an area 800 high, a frame of 460 is
    // put at 85. The lower bound of 0 keeps the top left corner in view when the area is smaller
    // than the frame.
    moveTo(std::max(0, (area->width() - outer.width()) / 2),
           std::max(0, (area->height() - outer.height()) / 4));
}

// Turns a column as seen in a grid into a sheet column from 1 to 6. In the value grid, column 1
// with no sideways scroll is 2, which is B; the label grid has only A.
int spreadSheetWind::sheetColumn(const spreadSheet *grid, int viewColumn) const
{
    return grid == m_canvas1 ? 1 : viewColumn + grid->scrollX() + 1;
}

// column and row count from the top left of the view. With 10 rows scrolled past, view row 3 is
// sheet row 13. Ordinary texts return an empty string early and so cause no lookup in the sheet.
QString
spreadSheetWind::drawCell(const spreadSheet *grid, int column, int row, const QString &text) const
{
    if (!BudgetSheet::isFormula(text))
        return QString();
    return m_sheet.displayText(sheetColumn(grid, column), row + grid->scrollY(), text);
}

// Runs for formulas and other texts alike, with view positions as in drawCell. An invalid QColor
// is returned for a cell that needs no check.
QColor spreadSheetWind::cellColour(const spreadSheet *grid, int column, int row) const
{
    const bool check = m_sheet.needsCheck(sheetColumn(grid, column), row + grid->scrollY());
    return check ? errorColour : QColor();
}

// column and row are view positions, so the scroll offsets are added before the cell is
// remembered. A position outside the shown store leaves the current cell as it was, and the
// formula line goes on showing that one.
void spreadSheetWind::cellChanged(spreadSheet *grid, int column, int row)
{
    keepFocusWith(grid->boundField());
    context().menu.requestRefresh();
    const int x = column + grid->scrollX();
    const int y = row + grid->scrollY();
    if (grid->inShownStore(x, y)) {
        m_currentColumn = grid == m_canvas1 ? 1 : x + 1;
        m_currentRow = y;
    }
    updateFormulaLine();
    refreshFormulas();
}

void spreadSheetWind::setChanged()
{
    // The flag must be set before m_recovery is told, because recoveryCopy gives nothing while
    // m_changed is false.
    m_changed = true;
    m_recovery.changed();
}

void spreadSheetWind::textChanged()
{
    setChanged();
    updateFormulaLine();
    // Every total in view follows the change at once.
    refreshFormulas();
}

// Looks only at the rows in view: scrolled past 10, those are rows 11 to 34. Without a formula
// among them nothing is redrawn, which keeps typing in plain lists cheap.
void spreadSheetWind::refreshFormulas()
{
    const int first = m_canvas1->scrollY() + 1;
    if (m_sheet.hasFormula(first, first + rowsInView - 1))
        redrawSheet();
}

void spreadSheetWind::updateFormulaLine()
{
    const QString line = m_currentRow > 0
        ? m_sheet.formulaLine(m_currentColumn, m_currentRow)
        : QStringLiteral("No cell entered: Tab or an arrow key enters A1");
    // Compared with the accessible name because that holds the full line, while the label's own
    // text may have been shortened to fit.
    if (line == m_formulaLine->accessibleName())
        return;
    // A reader hears the whole line; the screen shows what fits, and the
    // rest as a tip.
    const QRect room = m_formulaLine->contentsRect();
    m_formulaLine->setText(
        m_formulaLine->fontMetrics().elidedText(line, Qt::ElideRight, room.width()));
    m_formulaLine->setAccessibleName(line);
    m_formulaLine->setToolTip(line);
}

void spreadSheetWind::keepFocusWith(ssField *field)
{
    // A click on the scroll bar or the divider would otherwise hand the
    // keyboard to the window, and the entry could not follow its cell.
    m_scrollBar1->setFocusProxy(field);
    m_line1->setFocusProxy(field);
}

// Printable text is passed on to the entry field in either case. A move key is passed on only when
// enterSheet brought back an entry that had been scrolled away; when it had to enter a cell, the
// key stops there. So the first Right arrow in a new budget enters A1 and does not go on to B1.
void spreadSheetWind::keyPressEvent(QKeyEvent *event)
{
    // The window holds the keyboard while no entry is in view: the first
    // key enters a cell and then does what it does there.
    const bool move = isMoveKey(event->key());
    if (!move && !typesText(*event)) {
        Window::keyPressEvent(event);
        return;
    }
    // A move key that only entered the sheet has done its work.
    if (!enterSheet() && move)
        return;
    if (ssField *field = activeField()) {
        // A fresh event goes to the field, as the original is still being handled by the window.
        // sendEvent returns after delivery, so a local object is enough.
        QKeyEvent again(event->type(), event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(field, &again);
    }
}

// Returns true when an entry was merely out of view and has been brought back, false when a cell
// had to be entered. keyPressEvent relies on the difference.
bool spreadSheetWind::enterSheet()
{
    for (spreadSheet *grid : { m_canvas1, m_canvas2 }) {
        if (grid->entryAway()) {
            grid->bringEntryBack();
            return true;
        }
    }
    enterCurrentCell();
    return false;
}

// Null while neither grid is being edited, so callers must test it.
ssField *spreadSheetWind::activeField() const
{
    spreadSheet *grid = activeGrid();
    return grid ? grid->boundField() : nullptr;
}

// Goes back to the cell last entered, or to column A of the first row in view when there is none.
// Sheet columns 2 to 6 are the value grid's 1 to 5, hence the 1 taken off: column 3, which is C,
// becomes 2.
void spreadSheetWind::enterCurrentCell()
{
    const int column = m_currentRow > 0 ? m_currentColumn : 1;
    const int row = m_currentRow > 0 ? m_currentRow : m_canvas1->scrollY() + 1;
    spreadSheet *grid = column == 1 ? m_canvas1 : m_canvas2;
    const int x = column == 1 ? 1 : column - 1;
    grid->scrollToShow(x, row);
    grid->setCellFocus(x, row);
}

void spreadSheetWind::showEvent(QShowEvent *event)
{
    Window::showEvent(event);
    // What a load left out is told once the budget is in view.
    if (!m_loadMessage.isEmpty())
        QMetaObject::invokeMethod(this, &spreadSheetWind::tellLoadMessage, Qt::QueuedConnection);
}

void spreadSheetWind::tellLoadMessage()
{
    if (m_loadMessage.isEmpty())
        return;
    const QString message = m_loadMessage;
    // Emptied before the message is shown: showEvent and loadData can each have queued a call, and
    // the second must find nothing left to tell.
    m_loadMessage.clear();
    context().desktop.message(frame(), message);
}

void spreadSheetWind::redrawSheet()
{
    m_canvas1->redraw();
    m_canvas2->redraw();
    // The divider lies over the value grid's first pixels, so it is redrawn along with the grids.
    m_line1->update();
}

// Both grids take the same offset, which keeps each label beside its amounts.
void spreadSheetWind::scrollTo(int value)
{
    m_canvas1->scroll(0, value);
    m_canvas2->scroll(0, value);
    redrawSheet();
}

// The grid whose cell is being edited, or null. The font, style and size commands act on this
// grid's current cell and do nothing without one.
spreadSheet *spreadSheetWind::activeGrid() const
{
    if (m_canvas1->editing())
        return m_canvas1;
    if (m_canvas2->editing())
        return m_canvas2;
    return nullptr;
}

void spreadSheetWind::enableMenuItems(MenuModel &menu)
{
    for (const char *name : { "FileClose",
                              "FileSaveAs",
                              "FileSaveToPalette",
                              "FileExport",
                              "FilePrint",
                              "FileExportPDF",
                              "FileExportWord",
                              "FileExportOpenDocument" })
        menu.setEnabled(QString::fromLatin1(name));
    // Save is offered only with unsaved changes, while Save As stays available at any time.
    menu.setEnabled(QStringLiteral("FileSave"), m_changed);
    if (spreadSheet *grid = activeGrid())
        enableFormatMenus(menu, grid);
}

void spreadSheetWind::enableFormatMenus(MenuModel &menu, spreadSheet *grid)
{
    const int x = grid->currentCellX();
    const int y = grid->currentCellY();
    for (const char *name : { "fontMenu", "stylemenu", "sizeMenu" })
        menu.setEnabled(QString::fromLatin1(name));

    const QString fonts = QStringLiteral("FontName");
    menu.setEnabled(fonts);
    menu.checkElementsWithText(fonts, grid->getCellFont(x, y), Qt::CaseInsensitive);

    const bool bold = grid->getCellBold(x, y);
    const bool italic = grid->getCellItalic(x, y);
    const bool underline = grid->getCellUnderLine(x, y);
    for (const char *name : { "StylePlainText", "StyleBold", "StyleItalic", "StyleUnderline" })
        menu.setEnabled(QString::fromLatin1(name));
    menu.setChecked(QStringLiteral("StyleBold"), bold);
    menu.setChecked(QStringLiteral("StyleItalic"), italic);
    menu.setChecked(QStringLiteral("StyleUnderline"), underline);
    // Plain is checked only when none of the three styles is on; font and size do not count.
    menu.setChecked(QStringLiteral("StylePlainText"), !bold && !italic && !underline);

    // Only 9, 10 and 12 points fit the budget's 17-pixel rows.
    const QString sizes = QStringLiteral("SizeM");
    // The size is written as the menu shows it, without decimals for whole sizes, so 10 matches
    // the item "10".
    menu.checkElementsWithText(sizes, NumberText::write(grid->getCellFontSize(x, y)));
    for (int index : menu.elementIndexes(sizes))
        menu.setElementEnabled(sizes, index, index >= 0 && index <= 2);
}

bool spreadSheetWind::fontName(int index)
{
    spreadSheet *grid = activeGrid();
    // The Font menu lists the installed fonts in order, so the item's text
    // is the name of installed font number index.
    const QString family = context().menu.elementText(QStringLiteral("FontName"), index);
    // False means that nothing was done, for lack of a cell in editing or of a font name. A
    // refused font below returns true, because the user has been given an answer.
    if (!grid || family.isEmpty())
        return false;
    if (!grid->setCellFont(family, grid->currentCellX(), grid->currentCellY())) {
        context().desktop.message(
            frame(),
            QStringLiteral("The font \u201c%1\u201d cannot be given to a budget cell: a font "
                           "name with a comma or a colon cannot be saved in the budget file.")
                .arg(family));
        return true;
    }
    styleChanged(grid);
    return true;
}

// setCell is the GridModel setter for the style that item names; the two must belong together, or
// the mark and the cell would part ways.
bool spreadSheetWind::styleToggle(const QString &item, void (GridModel::*setCell)(bool, int, int))
{
    spreadSheet *grid = activeGrid();
    if (!grid)
        return false;
    // The mark was set from the current cell when the menu was refreshed.
    MenuModel &menu = context().menu;
    const bool on = !menu.isChecked(item);
    // The new mark is stored at once, so choosing the item again before the next menu refresh
    // switches the style back.
    menu.setChecked(item, on);
    (grid->*setCell)(on, grid->currentCellX(), grid->currentCellY());
    styleChanged(grid);
    return true;
}

bool spreadSheetWind::stylePlainText()
{
    spreadSheet *grid = activeGrid();
    if (!grid)
        return false;
    const int x = grid->currentCellX();
    const int y = grid->currentCellY();
    // Clears the three styles only; the cell's font and size stay as they are.
    grid->setCellBold(false, x, y);
    grid->setCellItalic(false, x, y);
    grid->setCellUnderline(false, x, y);
    styleChanged(grid);
    return true;
}

bool spreadSheetWind::sizeM(int index)
{
    spreadSheet *grid = activeGrid();
    const int size
        = int(NumberText::read(context().menu.elementText(QStringLiteral("SizeM"), index)));
    // A menu text that does not begin with a number reads as 0 and is refused here.
    if (!grid || size <= 0)
        return false;
    grid->setCellFontSize(size, grid->currentCellX(), grid->currentCellY());
    styleChanged(grid);
    return true;
}

void spreadSheetWind::styleChanged(spreadSheet *grid)
{
    // The text being typed shows the cell's new style at once.
    grid->styleField();
    // Styles are saved with the budget, so they are changes worth a prompt.
    setChanged();
}

// Replaces the sheet's content and marks the budget unchanged, so a caller that wants it to count
// as changed must say so afterwards, as restore does. File, title and format are left to the
// callers.
void spreadSheetWind::loadData(const QString &text)
{
    const BudgetFile::Losses losses = BudgetFile::loadData(m_sheet, text);
    m_changed = false;
    redrawSheet();
    updateFormulaLine();
    m_loadMessage = losses.any() ? BudgetFile::lossesMessage(losses) : QString();
    // A hidden window keeps the message until showEvent tells it. A load without losses sets it
    // empty, which also drops one left from an earlier load.
    if (!m_loadMessage.isEmpty() && isVisible())
        QMetaObject::invokeMethod(this, &spreadSheetWind::tellLoadMessage, Qt::QueuedConnection);
}

void spreadSheetWind::entryRenamed(const QString &from, const QString &to)
{
    // followRename is given the address of m_documentFile so that it can change it too. The title
    // follows only when it reports true.
    if (m_palette.followRename(from, to, &m_documentFile))
        setTitle(QFileInfo(to).fileName());
}

void spreadSheetWind::loadFile(const QString &path, const QString &text, bool fromPalette)
{
    loadData(text);
    m_documentFile = path;
    // Only a budget opened from the palette is linked to its entry; another file leaves the link
    // as it was.
    if (fromPalette)
        m_palette.link(path);
    setTitle(QFileInfo(path).fileName());
}

void spreadSheetWind::restore(const RecoveryCopy &copy)
{
    loadData(copy.text);
    m_documentFile = copy.file;
    m_palette.link(copy.paletteFile);
    m_format = copy.format;
    setTitle(copy.title);
    // Must come after loadData, which clears the flag: the restored work is not saved yet, so
    // closing has to ask about it.
    m_changed = true;
}

// An unchanged budget gives no copy. Otherwise the copy carries the text, title, both file paths
// and the format, which are what restore puts back.
std::optional<RecoveryCopy> spreadSheetWind::recoveryCopy() const
{
    if (!m_changed)
        return std::nullopt;
    RecoveryCopy copy
        = RecoveryCopy::taken(RecoveryCopy::Kind::Budget, title(), BudgetFile::budgetText(m_sheet));
    copy.file = m_documentFile;
    copy.paletteFile = m_palette.file();
    copy.format = m_format;
    return copy;
}

void spreadSheetWind::cameForward()
{
    TextCoding::Decoded decoded;
    // Without a fresh reading the window keeps its content. The current m_changed is passed along,
    // since a reload replaces the edits in the sheet.
    if (!m_watch.readAgain(m_documentFile, m_changed, &decoded))
        return;
    loadData(decoded.text);
    m_format = decoded.format;
    // The bytes passed on are those the text was decoded from, so what is remembered matches what
    // was loaded.
    m_watch.remember(m_documentFile, decoded.bytes);
    m_recovery.discard();
    m_watch.tellReloaded();
}

void spreadSheetWind::closed()
{
    m_recovery.discard();
}

bool spreadSheetWind::writeFile(const QString &path, const QString &text)
{
    // Written in the coding the budget was read in.
    return TextSaver::save(*this, path, text, &m_format);
}

// Also the function m_palette calls to write an entry, so the title takes the name of whichever
// file was written last. m_changed and m_documentFile are not touched here; the callers set them.
bool spreadSheetWind::saveFormatted(const QString &path)
{
    if (path.isEmpty() || !writeFile(path, BudgetFile::budgetText(m_sheet)))
        return false;
    setTitle(QFileInfo(path).fileName());
    return true;
}

// An export leaves title, file and the changed mark alone: it does not count as saving the budget.
bool spreadSheetWind::exportToFile(const QString &path)
{
    return !path.isEmpty() && writeFile(path, BudgetFile::tabExport(m_sheet));
}

QString spreadSheetWind::proposedExportName() const
{
    // Beside the budget, but never in the palette's folder, where the
    // export would show up as an entry of its own.
    const QString name = title() + QStringLiteral(".txt");
    if (m_documentFile.isEmpty() || m_documentFile == m_palette.file())
        return name;
    // A budget titled "Home" is offered as "Home.txt" in the folder of its own file.
    return QFileInfo(m_documentFile).dir().filePath(name);
}

// Comparing as QFileInfo finds the same file behind a path written differently. Empty paths are
// passed over, since a new budget has neither a file nor an entry.
bool spreadSheetWind::isBudgetFile(const QString &path) const
{
    const QFileInfo chosen(path);
    for (const QString &own : { m_documentFile, m_palette.file() }) {
        if (!own.isEmpty() && (chosen == QFileInfo(own) || path == own))
            return true;
    }
    return false;
}

bool spreadSheetWind::fileExport()
{
    const QString path = context().desktop.saveFileName(frame(), proposedExportName());
    // A cancelled dialog gives an empty path; the command still counts as handled.
    if (path.isEmpty())
        return true;
    if (isBudgetFile(path)) {
        context().desktop.message(
            frame(),
            QStringLiteral(
                "\u201c%1\u201d is this budget\u2019s own file: the export would replace "
                "the budget with its texts only. Choose another name for the export.")
                .arg(QFileInfo(path).fileName()));
        return true;
    }
    exportToFile(path);
    return true;
}

// Returns true only once the budget file has been written. cancelClose turns false into keeping
// the window open.
bool spreadSheetWind::saveTheFile(bool askForName)
{
    QString path = m_documentFile;
    if (askForName || m_documentFile.isEmpty()) {
        path = SaveSteps::chooseFile(*this, m_documentFile, title());
        if (path.isEmpty()) {
            m_documentFile.clear();
            return false;
        }
    } else {
        // Another program's change is written over only when the user says so.
        const FileWatch::Answer answer = m_watch.beforeSave(path);
        if (answer == FileWatch::Cancel)
            return false;
        if (answer == FileWatch::SaveAs) {
            path = SaveSteps::chooseFile(*this, path, title());
            if (path.isEmpty())
                return false;
        }
    }
    // A budget file that could not be written leaves the budget unsaved,
    // under its old title and file.
    if (!saveFormatted(path))
        return false;
    // Noted right after the write, so that the watch knows this state of the file as the window's
    // own.
    m_watch.rememberOnDisk(path);
    m_documentFile = path;
    // The budget file is already written at this point, so the save counts as done whatever the
    // palette step answers.
    saveToPalette(true);
    m_changed = false;
    m_recovery.discard();
    return true;
}

bool spreadSheetWind::saveToPalette(bool askFirst)
{
    // After a save the question comes first; Save To Palette goes straight
    // to the naming dialog, and a linked budget rewrites its entry.
    const PaletteStep::Result result = askFirst
        ? m_palette.afterSave(m_documentFile, title(), true, true)
        : m_palette.saveToPalette(title(), false);
    if (result == PaletteStep::Written) {
        m_changed = false;
        m_recovery.discard();
    }
    // Only a failed write counts as failure. Declining or cancelling returns true, but leaves the
    // changed mark as it was.
    return result != PaletteStep::WriteFailed;
}

// True keeps the window open. An unchanged budget closes without a question, and an answer other
// than Save or Cancel closes without saving.
bool spreadSheetWind::cancelClose()
{
    if (!m_changed)
        return false;
    const SaveSteps::Answer answer = SaveSteps::askToSave(*this);
    // The save answers the close question itself: a completed save lets
    // the window close, a cancelled or failed one keeps it open.
    if (answer == SaveSteps::Save)
        return !saveTheFile(false);
    return answer == SaveSteps::Cancel;
}
