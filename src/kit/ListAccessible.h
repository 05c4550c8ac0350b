#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QListView;

// A one-column list as screen readers see it: one item per row, named by
// the row's text. Unlike the framework's, whose rows can only be selected,
// a row's press action does what a double click on it does.
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(QListView *list);
    ~ListAccessible() override;

    // Answers for list views and list widgets.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    QListView *list() const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    // A state change of each checkable row from first to last.
    static void tellCheckChanges(QListView *list, int first, int last);

    // Rows are made on demand and kept, so a reader sees stable objects.
    mutable QHash<int, QAccessible::Id> m_rows;
};
