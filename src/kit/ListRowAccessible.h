/*
 * Declares an accessible object with no QObject of its own behind it, so object() is null and the
 * place in the tree comes from parent() and the row number. It is a leaf that cannot be edited,
 * and its actions are reached through interface_cast().
 */
#pragma once

#include <QAccessible>
#include <QModelIndex>
#include <QPointer>

class QListView;

// One row of a list, by number. It keeps no text of its own: it reads what
// the list shows in that row now.
class ListRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ListRowAccessible(QListView *list, int row);

    QListView *list() const;
    // Fixed for the object's life: it stands for a position, so a row inserted above gives it
    // another text.
    int row() const { return m_row; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QModelIndex index() const;
    bool isSelected() const;
    bool isCheckable() const;

    // Becomes null when the list is destroyed, as a row object may outlive it.
    QPointer<QListView> m_list;
    int m_row;
};
