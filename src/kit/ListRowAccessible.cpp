/*
 * Answers a reader's questions about one list row from a list pointer and a row number, building a
 * fresh model index for each question. isValid() rests on that index, and the text, rectangle,
 * state and actions check it first, so a row past the end or a destroyed list gives empty answers.
 * Actions go through the list's own model, selection and double-click signal, so whatever is
 * connected to those reacts as usual.
 */
#include "ListRowAccessible.h"

#include <QListView>
#include <QWindow>

ListRowAccessible::ListRowAccessible(QListView *list, int row)
    : m_list(list)
    , m_row(row)
{
}

QListView *ListRowAccessible::list() const
{
    return m_list;
}

QModelIndex ListRowAccessible::index() const
{
    if (!m_list || !m_list->model())
        return {};
    // A row out of range gives an invalid index: in a list of five rows, row 5 is already gone.
    return m_list->model()->index(m_row, m_list->modelColumn(), m_list->rootIndex());
}

bool ListRowAccessible::isValid() const
{
    // The list shrinks when rows go; rows beyond it are gone.
    return index().isValid();
}

QWindow *ListRowAccessible::window() const
{
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ListRowAccessible::parent() const
{
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
}

QString ListRowAccessible::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name || !isValid())
        return QString();
    return index().data(Qt::DisplayRole).toString();
}

QRect ListRowAccessible::rect() const
{
    if (!isValid())
        return QRect();
    // Only the part in view counts: a row 20 high that starts 8 above the viewport gives a
    // rectangle 12 high at its top edge. A row scrolled out of view gives an empty one.
    const QRect shown = m_list->visualRect(index()).intersected(m_list->viewport()->rect());
    return QRect(m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

bool ListRowAccessible::isCheckable() const
{
    // Rows may be checkable by default; only those with a check state show one.
    const QModelIndex row = index();
    return (row.flags() & Qt::ItemIsUserCheckable) && row.data(Qt::CheckStateRole).isValid();
}

// Callers check isValid() first, as the list is used here without a test.
bool ListRowAccessible::isSelected() const
{
    return m_list->selectionModel() && m_list->selectionModel()->isSelected(index());
}

QAccessible::State ListRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = m_list->selectionMode() != QAbstractItemView::NoSelection;
    state.selected = isSelected();
    state.focusable = true;
    state.focused = m_list->hasFocus() && m_list->currentIndex() == index();
    state.invisible = !m_list->isVisible();
    state.offscreen = !m_list->viewport()->rect().intersects(m_list->visualRect(index()));
    state.multiSelectable = m_list->selectionMode() == QAbstractItemView::MultiSelection
        || m_list->selectionMode() == QAbstractItemView::ExtendedSelection;
    if (isCheckable()) {
        state.checkable = true;
        // A partly checked row counts as not checked, here and in doAction(), so toggling it
        // checks it.
        state.checked = index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    return state;
}

void *ListRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the action interface is a second base class with its own address, which a
    // void pointer to this would miss.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList ListRowAccessible::actionNames() const
{
    if (!isValid() || !m_list->isEnabled())
        return {};
    // Both are offered for each valid row, since toggling falls back to the selection where there
    // is no check box.
    return { pressAction(), toggleAction() };
}

void ListRowAccessible::doAction(const QString &actionName)
{
    if (!isValid() || !m_list->isEnabled())
        return;
    const QModelIndex row = index();
    if (actionName == pressAction()) {
        // Pressing a row is double-clicking it: it becomes the selected one
        // and the list's owner opens it as it would after a double click.
        // Later, since opening may ask something modally while the reader
        // waits for the action to return.
        m_list->setCurrentIndex(row);
        // The index follows its row if others are inserted or removed before the queued call runs,
        // and turns invalid if the row itself goes. The call is dropped if the list is destroyed
        // first.
        const QPersistentModelIndex pressed(row);
        QListView *list = m_list;
        QMetaObject::invokeMethod(
            list,
            [list, pressed] {
                if (pressed.isValid())
                    Q_EMIT list->doubleClicked(pressed);
            },
            Qt::QueuedConnection);
    } else if (actionName == toggleAction() && isCheckable()) {
        // A row with a check box toggles its check, as Space does.
        const bool checked = row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        m_list->model()->setData(row, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    } else if (actionName == toggleAction()) {
        const bool single = m_list->selectionMode() == QAbstractItemView::SingleSelection;
        // The selection model does not know the list's mode, so single selection has to clear the
        // old row here. With row 2 selected, toggling row 4 leaves only 4 in a single-selection
        // list, but both 2 and 4 in a multi-selection one.
        const auto flags = isSelected()
            ? QItemSelectionModel::Deselect
            : (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
        m_list->selectionModel()->setCurrentIndex(row, flags);
    }
}
