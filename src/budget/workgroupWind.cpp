#include "workgroupWind.h"

#include "grid/spreadSheet.h"
#include "grid/ssField.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuModel.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

namespace {

struct Column
{
    QRect caption;
    QRect grid;
    QRect field;
};

// Window coordinates: left, top, width, height.
const Column design[WorkGroupFile::columnCount] = {
    { { 13, 13, 109, 17 }, { 13, 45, 109, 340 }, { 27, 63, 80, 18 } },
    { { 121, 13, 108, 17 }, { 122, 45, 108, 340 }, { 135, 63, 80, 18 } },
    { { 229, 13, 108, 17 }, { 230, 45, 109, 340 }, { 243, 63, 80, 18 } },
    { { 337, 13, 64, 17 }, { 339, 45, 62, 340 }, { 351, 63, 33, 18 } },
    { { 399, 13, 64, 17 }, { 401, 45, 62, 340 }, { 415, 63, 33, 18 } },
    { { 461, 13, 64, 17 }, { 463, 45, 62, 340 }, { 479, 63, 33, 18 } },
};

// The column dividers, one pixel wide; the third one sits two pixels lower.
const QRect dividers[WorkGroupFile::columnCount - 1] = {
    { 122, 44, 1, 340 }, { 230, 44, 1, 340 }, { 339, 46, 1, 340 },
    { 401, 44, 1, 340 }, { 462, 44, 1, 340 },
};

constexpr int rowHeight = 68;
constexpr int visibleRows = 5;
// More than a column's box can show at once, far less than would take the
// word wrapping seconds on every repaint.
constexpr qsizetype shownLength = 4000;

QString shownPart(int, int, const QString &text)
{
    return text.size() > shownLength ? text.left(shownLength) : QString();
}

QFrame *filledBox(QWidget *parent, const QString &name, QRect geometry, const QString &style)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // The box has no children, so the sheet reaches no one else.
    box->setStyleSheet(style);
    return box;
}

} // namespace

workgroupWind::workgroupWind(const WindowContext &context)
    : Window(context, Document)
    , m_saving(
          *this,
          [this] { return composedTable(); },
          [this](QString *error) { return tableFile(error); },
          [this](const QString &path, const QString &text, QString *error) {
              if (text == m_loadedTable && !m_loadedBytes.isNull())
                  return WorkGroupFile::writeBytes(path, m_loadedBytes, error);
              return WorkGroupFile::write(path, text, error, m_format);
          },
          { QStringLiteral("The work group table could not be saved. "),
            QStringLiteral("the table") })
    , m_recovery(*this, [this] { return recoveryCopy(); })
{
    setTitle(QStringLiteral("Work Group"));
    setZoomBox(false);
    setFixedSize(554, 399);
    // No entry field is out before a cell is chosen; the window itself holds
    // the focus so that it stays the front one.
    setFocusPolicy(Qt::ClickFocus);

    for (int j = 0; j < WorkGroupFile::columnCount; ++j)
        addCaption(j, design[j].caption);
    addBoxes();
    for (int j = 0; j < WorkGroupFile::columnCount; ++j)
        addColumn(j, design[j].grid, design[j].field);
    for (int j = 0; j < WorkGroupFile::columnCount - 1; ++j)
        addLine(j, dividers[j]);
    addScrollBar();

    // The controls open before their window does.
    for (spreadSheet *grid : std::as_const(m_grids))
        grid->open();
}

QStringList workgroupWind::captions()
{
    return { QStringLiteral("Collaborator(s)"), QStringLiteral("Component(s)"),
             QStringLiteral("Background"),      QStringLiteral("Sent"),
             QStringLiteral("Revise"),          QStringLiteral("Final") };
}

void workgroupWind::addCaption(int j, QRect geometry)
{
    auto *label = new QLabel(captions().at(j), this);
    label->setObjectName(QStringLiteral("StaticText1(%1)").arg(j));
    label->setAccessibleName(label->text());
    label->setFont(DesignFont::geneva(12));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setGeometry(geometry);
    m_captions.append(label);
}

void workgroupWind::addBoxes()
{
    m_bar = filledBox(
        this,
        QStringLiteral("Rectangle1"),
        { 13, 32, 528, 8 },
        QStringLiteral("background: rgb(91, 76, 255); border: 1px solid rgb(91, 76, 255);"));
    m_bar->setAccessibleName(QStringLiteral("Caption bar"));
    m_frameBox = filledBox(this,
                           QStringLiteral("Rectangle2"),
                           { 12, 44, 514, 342 },
                           QStringLiteral("background: white; border: 1px solid black;"));
    m_frameBox->setAccessibleName(QStringLiteral("Table frame"));
}

void workgroupWind::addScrollBar()
{
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar1"));
    m_scrollBar->setAccessibleName(QStringLiteral("Rows"));
    m_scrollBar->setGeometry(525, 44, 16, 342);
    m_scrollBar->setRange(0, WorkGroupFile::rowCount - visibleRows);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setPageStep(10);
    // The grids follow only when the thumb is released.
    m_scrollBar->setTracking(false);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &workgroupWind::scrollGrids);
}

void workgroupWind::addColumn(int j, QRect gridGeometry, QRect fieldGeometry)
{
    const QString caption = captions().at(j);
    auto *grid = new spreadSheet(this);
    grid->setDesktop(&context().desktop);
    grid->setFocusScope(this);
    grid->setObjectName(QStringLiteral("Canvas1(%1)").arg(j));
    grid->setAccessibleName(caption + QStringLiteral(" column"));
    grid->setGeometry(gridGeometry);
    m_grids.append(grid);

    auto *field = new ssField(this);
    field->setObjectName(QStringLiteral("entryFld(%1)").arg(j));
    field->setAccessibleName(caption);
    field->setGeometry(fieldGeometry);
    // A cell is a few short lines; scroll bars would take most of it.
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Return starts a new line in the cell instead of moving down.
    field->setReturnStaysInCell(true);
    m_fields.append(field);

    grid->setDrawCellHandler(&shownPart);
    // Readers announce a cell by its column's caption and its row.
    grid->setCellNameHandler(
        [caption](int, int y) { return caption + QLatin1Char(' ') + QString::number(y); });
    grid->setColumnNameHandler([caption](int) { return caption; });
    // The six columns scroll together, also when a key move needs it.
    grid->setScrollHandler([this](int, int y) { m_scrollBar->setValue(y); });
    connect(grid, &spreadSheet::Open, this, [this, j] { setUpGrid(j); });
    connect(grid, &spreadSheet::cellChanged, this, &workgroupWind::repaintLines);
    connect(grid, &spreadSheet::cellChanged, this, [this, field] { keepFocusWith(field); });
    connect(field, &ssField::TextChange, &m_recovery, &RecoveryKeeper::changed);
    connect(field, &ssField::shiftRight, this, [this, j](int, int row) { shiftRight(j, row); });
    connect(field, &ssField::shiftLeft, this, [this, j](int, int row) { shiftLeft(j, row); });
}

void workgroupWind::keepFocusWith(ssField *field)
{
    // A click on the scroll bar or a divider would otherwise hand the
    // keyboard to the window, and the entry could not follow its cell.
    m_scrollBar->setFocusProxy(field);
    for (QFrame *line : std::as_const(m_lines))
        line->setFocusProxy(field);
}

void workgroupWind::addLine(int j, QRect geometry)
{
    QFrame *line = filledBox(this,
                             QStringLiteral("Line1(%1)").arg(j),
                             geometry,
                             QStringLiteral("background: black; border: none;"));
    line->setAccessibleName(QStringLiteral("Column divider"));
    m_lines.append(line);
}

void workgroupWind::setUpGrid(int j)
{
    spreadSheet *grid = m_grids[j];
    grid->setGridWidth(grid->width());
    grid->setGridHeight(rowHeight);
    grid->setCells(1, WorkGroupFile::rowCount);
    grid->setWrapText(true);
    grid->bind(m_fields[j]);
}

void workgroupWind::shiftRight(int j, int row)
{
    if (j < WorkGroupFile::columnCount - 1)
        m_grids[j + 1]->setCellFocus(1, row);
}

void workgroupWind::shiftLeft(int j, int row)
{
    if (j > 0)
        m_grids[j - 1]->setCellFocus(1, row);
}

void workgroupWind::scrollGrids(int value)
{
    for (spreadSheet *grid : std::as_const(m_grids))
        grid->scroll(0, value);
    for (spreadSheet *grid : std::as_const(m_grids))
        grid->redraw();
    repaintLines();
}

void workgroupWind::repaintLines()
{
    // The dividers are drawn over the grids and over an entry field that
    // was just laid across one of them.
    for (QFrame *line : std::as_const(m_lines)) {
        line->raise();
        line->update();
    }
}

QStringList workgroupWind::rowTexts(int row) const
{
    QStringList texts;
    for (const spreadSheet *grid : m_grids)
        texts.append(grid->cells().text(1, row));
    return texts;
}

void workgroupWind::opened()
{
    // No grow box: the frame around the window keeps its size too.
    if (frame() != this)
        frame()->setFixedSize(frame()->size());
    m_loaded = loadData();
}

bool workgroupWind::loadData()
{
    const QString path = WorkGroupFile::path(context().folders.userFolder());
    if (path.isEmpty())
        return true;
    WorkGroupFile::Contents contents;
    QString error;
    if (!WorkGroupFile::read(path, &contents, &error)) {
        context().desktop.message(
            context().windows.dialogParent(),
            QStringLiteral("The work group table cannot be opened. %1 The file "
                           "is left as it is.")
                .arg(error));
        return false;
    }
    m_format = contents.format;
    showContents(contents);
    m_loadedTable = composedTable();
    m_loadedBytes = contents.bytes;
    m_saving.setBaseline(m_loadedTable);
    return true;
}

void workgroupWind::showContents(const WorkGroupFile::Contents &contents)
{
    for (int row = 1; row <= WorkGroupFile::rowCount; ++row) {
        const QStringList &texts = contents.rows.at(row - 1);
        for (int j = 0; j < WorkGroupFile::columnCount; ++j)
            m_grids[j]->cells().setText(1, row, texts.at(j));
    }
    m_overflow = contents.overflow;
    m_beyond = contents.beyond;
}

void workgroupWind::restore(const RecoveryCopy &copy)
{
    showContents(WorkGroupFile::parse(copy.text));
    for (spreadSheet *grid : std::as_const(m_grids))
        grid->redraw();
}

std::optional<RecoveryCopy> workgroupWind::recoveryCopy() const
{
    if (!m_loaded || !m_saving.isUnsaved())
        return std::nullopt;
    RecoveryCopy copy
        = RecoveryCopy::taken(RecoveryCopy::Kind::WorkGroup, title(), composedTable());
    copy.file = WorkGroupFile::path(context().folders.userFolder());
    copy.format = m_format;
    return copy;
}

QString workgroupWind::composedTable() const
{
    QList<QStringList> rows;
    for (int row = 1; row <= WorkGroupFile::rowCount; ++row)
        rows.append(rowTexts(row));
    return WorkGroupFile::compose(rows, m_overflow, m_beyond);
}

QString workgroupWind::tableFile(QString *error) const
{
    const QString path = WorkGroupFile::path(context().folders.userFolder());
    if (path.isEmpty()) {
        context().desktop.beep();
        *error = QStringLiteral("The program\u2019s folder cannot be found.");
    }
    return path;
}

bool workgroupWind::cancelClose()
{
    return m_loaded && m_saving.cancelClose();
}

void workgroupWind::closed()
{
    // A table that could not be written is kept for the next start.
    if (!m_loaded || m_saving.closed())
        m_recovery.discard();
    else
        m_recovery.keepNow();
}

void workgroupWind::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("FileClose"));
}

QWidget *workgroupWind::initialFocus() const
{
    return const_cast<workgroupWind *>(this);
}

void workgroupWind::keyPressEvent(QKeyEvent *event)
{
    // Until a cell is entered the window has the keys; the keyboard enters
    // the first column as a click would.
    if (m_grids.first()->enterOnKey(*event))
        return;
    Window::keyPressEvent(event);
}

bool workgroupWind::focusNextPrevChild(bool)
{
    // Tab from the window itself goes into the sheet, not to the next window.
    m_grids.first()->enterFirstCell();
    return true;
}
