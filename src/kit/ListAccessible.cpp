/*
 * Shows a list view to screen readers as a list with one ListRowAccessible per row number. A row
 * object is made and registered when first asked for, and m_rows keeps its id until the destructor
 * gives it back. Lookups by point and by focus both go through child(), so they reach the same
 * object for the same row. Apart from that, the model's dataChanged signal is turned into events
 * about check boxes.
 */
#include "ListAccessible.h"

#include "ListRowAccessible.h"

#include <QListView>

ListAccessible::ListAccessible(QListView *list)
    : QAccessibleWidget(list, QAccessible::List)
{
    // Readers hear a row's check box change as it is checked or cleared.
    if (QAbstractItemModel *model = list->model()) {
        // The lambda holds the list and not this object, and the list as context ends the
        // connection when it is destroyed.
        QObject::connect(
            model,
            &QAbstractItemModel::dataChanged,
            list,
            [list](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                // An empty role list means that anything may have changed, so it goes on to the
                // check below.
                if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
                    return;
                tellCheckChanges(list, from.row(), to.row());
            });
    }
}

void ListAccessible::tellCheckChanges(QListView *list, int first, int last)
{
    if (!QAccessible::isActive())
        return;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = list->model()->index(row, list->modelColumn(), list->rootIndex());
        if (!(index.flags() & Qt::ItemIsUserCheckable) || !index.data(Qt::CheckStateRole).isValid())
            continue;
        QAccessible::State changed;
        // In a state change event a set flag says which state changed, not its new value; the
        // reader gets that from the row's state().
        changed.checked = true;
        QAccessibleStateChangeEvent event(list, changed);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

ListAccessible::~ListAccessible()
{
    for (QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *ListAccessible::factory(const QString &className, QObject *object)
{
    // Qt asks with the object's class name and then with those of its base classes, so subclasses
    // of these two are answered as well.
    if (className != QLatin1String("QListWidget") && className != QLatin1String("QListView"))
        return nullptr;
    if (auto *list = qobject_cast<QListView *>(object))
        return new ListAccessible(list);
    return nullptr;
}

QListView *ListAccessible::list() const
{
    return static_cast<QListView *>(widget());
}

int ListAccessible::childCount() const
{
    return list()->model() ? list()->model()->rowCount(list()->rootIndex()) : 0;
}

QAccessibleInterface *ListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    auto found = m_rows.constFind(index);
    if (found == m_rows.constEnd()) {
        auto *row = new ListRowAccessible(list(), index);
        found = m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    }
    return QAccessible::accessibleInterface(*found);
}

int ListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *row = dynamic_cast<const ListRowAccessible *>(child);
    // A row of another list, or one past the present end, is no child.
    if (!row || row->list() != list() || !row->isValid())
        return -1;
    return row->row();
}

QAccessibleInterface *ListAccessible::childAt(int x, int y) const
{
    const QPoint point = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = list()->indexAt(point);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ListAccessible::focusChild() const
{
    const QModelIndex current = list()->currentIndex();
    if (!list()->hasFocus() || !current.isValid())
        return nullptr;
    return child(current.row());
}
