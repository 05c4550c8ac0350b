/*
 * Shows a model of text rows in a tree view set up to look like a plain list, with two ways to
 * fill it. setLines() gives one stretched column whose rows can be dragged, setTable() gives
 * columns sized by percentages and no dragging. m_percents records which of the two is in force:
 * while it is empty, a change of size leaves the columns alone.
 */
#include "databaseWindow.h"

#include "kit/core/MenuModel.h"
#include "platform/DesignFont.h"
#include "tools/core/DBListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTreeView>

databaseWindow::databaseWindow(const WindowContext &context)
    : Window(context, Document)
    , m_list(new QTreeView(this))
    , m_model(new DBListModel(this))
{
    setTitle(QStringLiteral("Database"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(393, 306);
    setWhiteBackground();

    QFont font = DesignFont::genevaPoints(12);
    m_list->setObjectName(QStringLiteral("DBList"));
    m_list->setAccessibleName(QStringLiteral("Entries"));
    m_list->setFont(font);
    m_list->setModel(m_model);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    // Every row is one line of text, which keeps long databases fast.
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setDefaultDropAction(Qt::CopyAction);
    m_list->setDragEnabled(true);
    // The columns depend on the viewport's width, which can change without the window's own size
    // changing, as when a scroll bar appears. Resizes are therefore watched there.
    m_list->viewport()->installEventFilter(this);

    addHandler(QStringLiteral("EditCopy"), [this] { return editCopy(); });
}

void databaseWindow::setLines(QStringList lines)
{
    // Emptied first, so that a viewport resize during the switch can't apply the widths of an
    // earlier table.
    m_percents.clear();
    m_model->setDragEnabled(true);
    m_list->setDragEnabled(true);
    m_model->setLines(std::move(lines));
    m_list->header()->setStretchLastSection(true);
}

void databaseWindow::setTable(const QList<QStringList> &rows, const QList<int> &percents)
{
    m_percents = percents;
    // Count, rows, widths: the header needs its sections before fitColumns() can size them, and an
    // earlier setLines() has left the model with one column.
    m_model->setColumnCount(int(percents.size()));
    m_model->setDragEnabled(false);
    m_list->setDragEnabled(false);
    m_model->setRows(rows);
    // A stretched last section would override the percentage of the last column.
    m_list->header()->setStretchLastSection(false);
    fitColumns();
}

QString databaseWindow::selectedText() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : m_model->cell(rows.first().row(), 0);
}

// With no row selected the clipboard is set to an empty text, and the command still counts as
// handled.
bool databaseWindow::editCopy()
{
    QApplication::clipboard()->setText(selectedText());
    return true;
}

QWidget *databaseWindow::initialFocus() const
{
    return m_list;
}

void databaseWindow::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("EditCopy"));
    menu.setEnabled(QStringLiteral("FileClose"));
}

void databaseWindow::fitColumns()
{
    const int width = m_list->viewport()->width();
    // Whole-number division drops the fraction: 30 percent of 391 pixels is 117, so columns adding
    // up to 100 percent can end a few pixels short.
    for (int i = 0; i < m_percents.size(); ++i)
        m_list->header()->resizeSection(i, width * m_percents[i] / 100);
}

void databaseWindow::resizeEvent(QResizeEvent *event)
{
    // The list is locked to all four edges and leaves the grow box free.
    const QSize size = event->size();
    // At 393 by 306 the list becomes 395 by 293 from (-1, -1). Its left, top and right borders
    // fall just outside the window, and 14 pixel rows stay free at the bottom.
    m_list->setGeometry(-1, -1, size.width() + 2, size.height() - 13);
    Window::resizeEvent(event);
}

bool databaseWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize && !m_percents.isEmpty())
        fitColumns();
    return Window::eventFilter(watched, event);
}
