#include "spreadSheetWind.h"

#include "app/App.h"
#include "app/TextSaver.h"
#include "app/core/Globals.h"
#include "app/core/MenuModel.h"
#include "budget/core/BudgetFile.h"
#include "budget/core/NumberText.h"
#include "documents/PaletteServices.h"
#include "documents/SaveChanges.h"
#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "platform/Desktop.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

const QSize designSize(560, 407);
constexpr int rowHeight = 17;
constexpr int rowsInView = 24;

} // namespace

spreadSheetWind::spreadSheetWind(App &app)
    : Window(app, Document)
    , m_canvas1(new spreadSheet(this))
    , m_canvas2(new spreadSheet(this))
    , m_entryField1(new ssField(this))
    , m_entryField2(new ssField(this))
    , m_line1(new QWidget(this))
    , m_scrollBar1(new QScrollBar(Qt::Vertical, this))
    , m_sheet(*m_canvas1, *m_canvas2)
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
        grid->setDesktop(&app.desktop());
        grid->setFocusScope(this);
    }
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setAccessibleName(QStringLiteral("Budget items"));
    m_canvas1->setGeometry(0, 0, 170, 407);
    m_canvas2->setObjectName(QStringLiteral("Canvas2"));
    m_canvas2->setAccessibleName(QStringLiteral("Budget amounts"));
    m_canvas2->setGeometry(170, 0, 375, 407);
    m_entryField1->setObjectName(QStringLiteral("entryField1"));
    setUpField(m_entryField1, QRect(44, 72, 80, 18));
    m_entryField2->setObjectName(QStringLiteral("entryField2"));
    setUpField(m_entryField2, QRect(292, 72, 80, 18));

    // The divider between the grids lies over the value grid's first pixels.
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setAccessibleName(QStringLiteral("Divider"));
    m_line1->setGeometry(170, 0, 1, 407);
    m_line1->setAutoFillBackground(true);
    QPalette black = m_line1->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_line1->setPalette(black);
    m_line1->raise();

    m_scrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    m_scrollBar1->setAccessibleName(QStringLiteral("Rows"));
    m_scrollBar1->setGeometry(545, -1, 16, 409);
    m_scrollBar1->setRange(0, BudgetSheet::rowCount - rowsInView);
    m_scrollBar1->setSingleStep(1);
    m_scrollBar1->setPageStep(10);
    m_scrollBar1->setTracking(true);
    connect(m_scrollBar1, &QScrollBar::valueChanged, this, &spreadSheetWind::scrollTo);

    setUpGrid(m_canvas1, m_entryField1, 170, 1);
    setUpGrid(m_canvas2, m_entryField2, 75, 5);
    m_canvas2->setAlignRight(true);

    connect(m_entryField1, &ssField::shiftRight, this, [this](int, int y) {
        // Leaving column A to the right always lands in column B.
        m_canvas2->setCellFocus(1, y);
    });
    connect(m_entryField2, &ssField::shiftLeft, this, [this](int x, int y) {
        if (x == -1)
            m_canvas1->setCellFocus(1, y);
    });
    addCommandHandlers();
}

void spreadSheetWind::setUpField(ssField *field, const QRect &geometry)
{
    field->setGeometry(geometry);
    field->setSingleLine(true);
    field->hide();
    connect(field, &ssField::TextChange, this, [this] { m_changed = true; });
}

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
    // Readers announce cells by their sheet names: A for the labels, B to F.
    grid->setCellNameHandler([this, grid](int x, int y) {
        return BudgetSheet::cellName(grid == m_canvas1 ? 1 : x + 1, y);
    });
    connect(grid, &spreadSheet::cellChanged, this, [this, grid](int column, int row) {
        cellChanged(grid, column, row);
    });
    // The stores must have their shape before a file fills them.
    grid->open();
}

void spreadSheetWind::addCommandHandlers()
{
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
    addArrayHandler(QStringLiteral("FontName"), [this](int index) { return fontName(index); });
    addHandler(QStringLiteral("StyleBold"), [this] {
        return styleToggle(QStringLiteral("StyleBold"), &GridModel::setCellBold, &QFont::setBold);
    });
    addHandler(QStringLiteral("StyleItalic"), [this] {
        return styleToggle(
            QStringLiteral("StyleItalic"), &GridModel::setCellItalic, &QFont::setItalic);
    });
    addHandler(QStringLiteral("StyleUnderline"), [this] {
        return styleToggle(
            QStringLiteral("StyleUnderline"), &GridModel::setCellUnderline, &QFont::setUnderline);
    });
    addHandler(QStringLiteral("StylePlainText"), [this] { return stylePlainText(); });
    addArrayHandler(QStringLiteral("SizeM"), [this](int index) { return sizeM(index); });
}

QWidget *spreadSheetWind::initialFocus() const
{
    return const_cast<spreadSheetWind *>(this);
}

void spreadSheetWind::keyPressEvent(QKeyEvent *event)
{
    // Until a cell is entered the window has the keys; the keyboard enters
    // the first column as a click would.
    if (m_canvas1->enterOnKey(*event))
        return;
    Window::keyPressEvent(event);
}

bool spreadSheetWind::focusNextPrevChild(bool)
{
    // Tab from the window itself goes into the sheet, not to the next window.
    m_canvas1->enterFirstCell();
    return true;
}

void spreadSheetWind::opened()
{
    // Horizontally centred in the frame, in its upper part.
    const QWidget *area = frame()->parentWidget();
    if (!area || frame() == this)
        return;
    const QSize outer = frame()->size();
    moveTo(std::max(0, (area->width() - outer.width()) / 2),
           std::max(0, (area->height() - outer.height()) / 4));
}

QString
spreadSheetWind::drawCell(const spreadSheet *grid, int column, int row, const QString &text) const
{
    if (!BudgetSheet::isFormula(text))
        return QString();
    const int sheetColumn = grid == m_canvas1 ? 1 : column + grid->scrollX() + 1;
    return m_sheet.displayText(sheetColumn, row + grid->scrollY(), text);
}

void spreadSheetWind::cellChanged(spreadSheet *grid, int column, int row)
{
    keepFocusWith(grid->boundField());
    app().refreshMenus();
    carryStyle(grid, column, row);
    const int first = grid->scrollY() + 1;
    if (m_sheet.hasFormula(first, first + rowsInView - 1))
        redrawSheet();
}

void spreadSheetWind::keepFocusWith(ssField *field)
{
    // A click on the scroll bar or the divider would otherwise hand the
    // keyboard to the window, and the entry could not follow its cell.
    m_scrollBar1->setFocusProxy(field);
    m_line1->setFocusProxy(field);
}

void spreadSheetWind::carryStyle(spreadSheet *grid, int column, int row)
{
    const int x = column + grid->scrollX();
    const int y = row + grid->scrollY();
    const int lastCarried = grid == m_canvas1 ? 1 : 4;
    // Row 1 and column F keep the field's style as it was; so does a cell
    // past the store's edge, which has no style of its own.
    if (y <= 1 || y > grid->maxCellY() || x < 1 || x > lastCarried)
        return;
    ssField *field = grid->boundField();
    if (!field)
        return;
    QFont font = field->font();
    font.setFamily(grid->getCellFont(x, y));
    font.setBold(grid->getCellBold(x, y));
    font.setItalic(grid->getCellItalic(x, y));
    font.setUnderline(grid->getCellUnderLine(x, y));
    field->setFont(font);
}

void spreadSheetWind::redrawSheet()
{
    m_canvas1->redraw();
    m_canvas2->redraw();
    m_line1->update();
}

void spreadSheetWind::scrollTo(int value)
{
    m_canvas1->scroll(0, value);
    m_canvas2->scroll(0, value);
    redrawSheet();
}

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
    for (const char *name : { "FileClose", "FileSaveAs", "FileSaveToPalette", "FileExport" })
        menu.setEnabled(QString::fromLatin1(name));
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
    const QString font = grid->getCellFont(x, y);
    for (int id : menu.elements(fonts)) {
        const MenuModel::Entry &entry = menu.entry(id);
        menu.setElementChecked(
            fonts, entry.index, entry.text.compare(font, Qt::CaseInsensitive) == 0);
    }

    const bool bold = grid->getCellBold(x, y);
    const bool italic = grid->getCellItalic(x, y);
    const bool underline = grid->getCellUnderLine(x, y);
    for (const char *name : { "StylePlainText", "StyleBold", "StyleItalic", "StyleUnderline" })
        menu.setEnabled(QString::fromLatin1(name));
    menu.setChecked(QStringLiteral("StyleBold"), bold);
    menu.setChecked(QStringLiteral("StyleItalic"), italic);
    menu.setChecked(QStringLiteral("StyleUnderline"), underline);
    menu.setChecked(QStringLiteral("StylePlainText"), !bold && !italic && !underline);

    // Only 9, 10 and 12 points fit the budget's 17-pixel rows.
    const QString sizes = QStringLiteral("SizeM");
    const QString size = NumberText::write(grid->getCellFontSize(x, y));
    for (int id : menu.elements(sizes)) {
        const MenuModel::Entry &entry = menu.entry(id);
        menu.setElementChecked(sizes, entry.index, entry.text == size);
        menu.setElementEnabled(sizes, entry.index, entry.index >= 0 && entry.index <= 2);
    }
}

bool spreadSheetWind::fontName(int index)
{
    spreadSheet *grid = activeGrid();
    MenuModel &menu = app().menu();
    const int id = menu.findElement(QStringLiteral("FontName"), index);
    if (!grid || id < 0)
        return false;
    // The Font menu lists the installed fonts in order, so the item's text
    // is the name of installed font number index.
    const QString family = menu.entry(id).text;
    grid->setCellFont(family, grid->currentCellX(), grid->currentCellY());
    if (ssField *field = grid->boundField()) {
        QFont font = field->font();
        font.setFamily(family);
        field->setFont(font);
    }
    styleChanged();
    return true;
}

bool spreadSheetWind::styleToggle(const QString &item,
                                  void (GridModel::*setCell)(bool, int, int),
                                  void (QFont::*setFieldFont)(bool))
{
    spreadSheet *grid = activeGrid();
    if (!grid)
        return false;
    // The mark was set from the current cell when the menu was refreshed.
    MenuModel &menu = app().menu();
    const bool on = !menu.isChecked(item);
    menu.setChecked(item, on);
    (grid->*setCell)(on, grid->currentCellX(), grid->currentCellY());
    if (ssField *field = grid->boundField()) {
        QFont font = field->font();
        (font.*setFieldFont)(on);
        field->setFont(font);
    }
    styleChanged();
    return true;
}

bool spreadSheetWind::stylePlainText()
{
    spreadSheet *grid = activeGrid();
    if (!grid)
        return false;
    const int x = grid->currentCellX();
    const int y = grid->currentCellY();
    grid->setCellBold(false, x, y);
    grid->setCellItalic(false, x, y);
    grid->setCellUnderline(false, x, y);
    if (ssField *field = grid->boundField()) {
        QFont font = field->font();
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        field->setFont(font);
    }
    styleChanged();
    return true;
}

bool spreadSheetWind::sizeM(int index)
{
    spreadSheet *grid = activeGrid();
    MenuModel &menu = app().menu();
    const int id = menu.findElement(QStringLiteral("SizeM"), index);
    if (!grid || id < 0)
        return false;
    const int size = int(NumberText::read(menu.entry(id).text));
    if (size <= 0)
        return false;
    grid->setCellFontSize(size, grid->currentCellX(), grid->currentCellY());
    if (ssField *field = grid->boundField()) {
        QFont font = field->font();
        font.setPointSize(size);
        field->setFont(font);
    }
    styleChanged();
    return true;
}

void spreadSheetWind::styleChanged()
{
    // Styles are saved with the budget, so they are changes worth a prompt.
    m_changed = true;
}

void spreadSheetWind::loadData(const QString &text)
{
    const BudgetFile::Losses losses = BudgetFile::loadData(m_sheet, text);
    m_changed = false;
    redrawSheet();
    if (losses.any())
        app().desktop().message(frame(), BudgetFile::lossesMessage(losses));
}

void spreadSheetWind::loadFile(const QString &path, const QString &text, bool fromPalette)
{
    loadData(text);
    m_documentFile = path;
    if (fromPalette)
        m_paletteFile = path;
    setTitle(QFileInfo(path).fileName());
}

bool spreadSheetWind::writeFile(const QString &path, const QString &text)
{
    // Written in the coding the budget was read in.
    return TextSaver::save(*this, path, text, &m_format);
}

bool spreadSheetWind::saveFormatted(const QString &path)
{
    if (path.isEmpty() || !writeFile(path, BudgetFile::budgetText(m_sheet)))
        return false;
    setTitle(QFileInfo(path).fileName());
    return true;
}

bool spreadSheetWind::exportToFile(const QString &path)
{
    return !path.isEmpty() && writeFile(path, BudgetFile::tabExport(m_sheet));
}

bool spreadSheetWind::fileExport()
{
    const QString path = app().desktop().saveFileName(frame(), title());
    if (!path.isEmpty())
        exportToFile(path);
    return true;
}

bool spreadSheetWind::saveTheFile(bool askForName)
{
    QString path = m_documentFile;
    if (askForName || m_documentFile.isEmpty()) {
        path = app().desktop().saveFileName(frame(), title());
        if (path.isEmpty()) {
            m_documentFile.clear();
            return false;
        }
    }
    // A budget file that could not be written leaves the budget unsaved,
    // under its old title and file.
    if (!saveFormatted(path))
        return false;
    m_documentFile = path;
    saveToPalette(true);
    m_changed = false;
    return true;
}

QString spreadSheetWind::paletteFileFor(const QString &name)
{
    PaletteServices *palette = app().palette();
    return palette ? palette->getPaletteFolderItem(name) : QString();
}

bool spreadSheetWind::saveToPalette(bool askFirst)
{
    // Opened from the palette: the budget file is the palette copy.
    if (!m_paletteFile.isEmpty() && m_paletteFile == m_documentFile)
        return true;
    PaletteServices *palette = app().palette();
    if (m_paletteFile.isEmpty()) {
        if (!palette)
            return true;
        if (askFirst)
            palette->showSaveToPaletteDialog();
        else
            Globals::dialogResult = QStringLiteral("saveToPalette");
        if (Globals::answerIs("saveToPalette"_L1)) {
            palette->showPaletteNameWind(title());
            const QString answer = Globals::dialogResult;
            if (answer.isEmpty() || answer.startsWith(QLatin1Char('0')))
                return true;
            // Asks before replacing an entry; empty when the user declined.
            const QString file = paletteFileFor(answer.mid(1));
            if (file.isEmpty())
                return true;
            m_paletteFile = file;
        }
    }
    if (!m_paletteFile.isEmpty() && !saveFormatted(m_paletteFile))
        return false;
    m_changed = false;
    if (palette)
        palette->updatePalette();
    return true;
}

bool spreadSheetWind::cancelClose()
{
    if (!m_changed)
        return false;
    SaveChanges dialog(frame());
    app().desktop().runModal(&dialog);
    if (Globals::answerIs("Cancel"_L1))
        return true;
    // The save answers the close question itself: a completed save lets
    // the window close, a cancelled or failed one keeps it open.
    if (Globals::answerIs("Save"_L1))
        return !saveTheFile(false);
    return false;
}
