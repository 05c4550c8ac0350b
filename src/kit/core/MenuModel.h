#pragma once

#include "MenuTable.h"

#include <QHash>
#include <QObject>
#include <vector>

// The live state of the menu tree: enabling, check marks and the item arrays
// that grow and shrink while the program runs. Names ignore case.
class MenuModel : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        MenuRow::Kind kind;
        QString text;
        QString name;
        QString shortcut;
        MenuRow::Style style;
        bool checkable = false;
        int parent = -1;
        int index = -1; // array elements only
        bool enabled = false;
        bool checked = false;
        bool removed = false;
    };

    explicit MenuModel(const QList<MenuRow> &rows = MenuTable::rows(), QObject *parent = nullptr);

    int size() const { return int(m_entries.size()); }
    const Entry &entry(int id) const { return m_entries[size_t(id)]; }
    QList<int> children(int id) const; // -1: the menus of the menu bar
    QList<int> topLevel() const { return children(-1); }

    // Whether the table has a row of that name; a command or enabling
    // call for any other name is a slip of the pen.
    bool knows(const QString &name) const;
    // The unknown names that enabling and check calls were given, in order.
    QStringList unknownNames() const { return m_unknown; }

    int find(const QString &name) const;
    int findElement(const QString &name, int index) const;
    QList<int> elements(const QString &name) const;
    QList<int> elementIndexes(const QString &name) const;

    void disableAll();
    // An array name enables every element of the array.
    void setEnabled(const QString &name, bool on = true);
    void setElementEnabled(const QString &name, int index, bool on = true);
    bool isEnabled(const QString &name) const;
    bool isElementEnabled(const QString &name, int index) const;

    void setChecked(const QString &name, bool on);
    void setElementChecked(const QString &name, int index, bool on);
    bool isChecked(const QString &name) const;
    bool isElementChecked(const QString &name, int index) const;
    // The Font and Size menus, where an element's text is its value.
    QString elementText(const QString &name, int index) const; // empty when none
    // Checks exactly the elements of the array whose text is text.
    void checkElementsWithText(const QString &name,
                               const QString &text,
                               Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // New elements take the index after the highest one ever given.
    int appendElement(const QString &name, const QString &text);
    void setElementText(const QString &name, int index, const QString &text);
    bool removeElement(const QString &name, int index);

    // A window whose enabling changed outside a menu's opening asks for the
    // menu bar to be refreshed now.
    void requestRefresh() { Q_EMIT refreshRequested(); }

Q_SIGNALS:
    void elementAdded(int id);
    void elementRemoved(int id);
    void textChanged(int id);
    void refreshRequested();

private:
    QList<int> idsOf(const QString &name) const;
    QList<int> checkedIdsOf(const QString &name);

    std::vector<Entry> m_entries;
    std::vector<QList<int>> m_children; // by parent id + 1
    QHash<QString, QList<int>> m_byName;
    QHash<QString, int> m_nextIndex;
    QStringList m_unknown;
};
