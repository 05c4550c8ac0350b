/*
 * Keeps a menu tree as a flat list of entries, where an entry's id is its position. Children are
 * listed per parent and ids per lower-case name, so names match without regard to case. Removal
 * only marks an entry, which keeps every id valid; the lookups skip marked entries, and the
 * setters and getters go through those lookups. Changes to text and to the set of elements are
 * signalled, while changes to enabled and checked are not.
 */
#include "MenuModel.h"

MenuModel::MenuModel(const QList<MenuRow> &rows, QObject *parent)
    : QObject(parent)
{
    // Slot 0 holds the top level, whose parent is -1, and slot id + 1 the children of id; hence
    // the + 1 wherever this list is read.
    m_children.resize(rows.size() + 1);
    QList<int> openMenus; // open menu id per level
    for (const MenuRow &row : rows) {
        Entry entry { row.kind, row.text, row.name, row.shortcut, row.style, row.checkable };
        // Rows come in menu order, so the parent is the latest menu opened one level up; without
        // one the row goes to the top level.
        entry.parent = row.level == 0 ? -1 : openMenus.value(row.level - 1, -1);
        const int id = int(m_entries.size());
        if (row.kind == MenuRow::ArrayElement) {
            const QString key = row.name.toLower();
            // Elements of one array are numbered from 0 in row order.
            entry.index = m_nextIndex.value(key, 0);
            m_nextIndex[key] = entry.index + 1;
        }
        m_entries.push_back(entry);
        m_children[size_t(entry.parent + 1)].append(id);
        if (!row.name.isEmpty())
            m_byName[row.name.toLower()].append(id);
        if (row.kind == MenuRow::Menu) {
            // Shrinking the list closes deeper menus, so that later rows cannot land in a submenu
            // of an earlier menu.
            openMenus.resize(row.level + 1);
            openMenus[row.level] = id;
        }
    }
}

QList<int> MenuModel::children(int id) const
{
    QList<int> live;
    for (int child : m_children[size_t(id + 1)]) {
        if (!m_entries[size_t(child)].removed)
            live.append(child);
    }
    return live;
}

QList<int> MenuModel::idsOf(const QString &name) const
{
    QList<int> live;
    for (int id : m_byName.value(name.toLower())) {
        if (!m_entries[size_t(id)].removed)
            live.append(id);
    }
    return live;
}

bool MenuModel::knows(const QString &name) const
{
    // A name whose entries were all removed is still known, so setting it is no error.
    return m_byName.contains(name.toLower());
}

// The setters look names up here so that a misspelt one is noticed: it stops a build with
// assertions, and otherwise is noted once in m_unknown. The caller then gets an empty list and
// changes nothing.
QList<int> MenuModel::checkedIdsOf(const QString &name)
{
    if (!knows(name)) {
        Q_ASSERT_X(false, "MenuModel", qPrintable(QStringLiteral("no menu item %1").arg(name)));
        if (!m_unknown.contains(name))
            m_unknown.append(name);
    }
    return idsOf(name);
}

int MenuModel::find(const QString &name) const
{
    const QList<int> ids = idsOf(name);
    return ids.isEmpty() ? -1 : ids.first();
}

int MenuModel::findElement(const QString &name, int index) const
{
    for (int id : idsOf(name)) {
        if (m_entries[size_t(id)].index == index)
            return id;
    }
    return -1;
}

QList<int> MenuModel::elements(const QString &name) const
{
    QList<int> ids;
    for (int id : idsOf(name)) {
        if (m_entries[size_t(id)].kind == MenuRow::ArrayElement)
            ids.append(id);
    }
    return ids;
}

QList<int> MenuModel::elementIndexes(const QString &name) const
{
    QList<int> indexes;
    for (int id : elements(name))
        indexes.append(m_entries[size_t(id)].index);
    return indexes;
}

void MenuModel::disableAll()
{
    for (Entry &entry : m_entries)
        entry.enabled = false;
}

void MenuModel::setEnabled(const QString &name, bool on)
{
    for (int id : checkedIdsOf(name))
        m_entries[size_t(id)].enabled = on;
}

void MenuModel::setElementEnabled(const QString &name, int index, bool on)
{
    // Called only for its check of the name; an index that is not there is passed over silently.
    checkedIdsOf(name);
    const int id = findElement(name, index);
    if (id >= 0)
        m_entries[size_t(id)].enabled = on;
}

bool MenuModel::isEnabled(const QString &name) const
{
    const int id = find(name);
    // With several entries of one name the first live one answers, and a name with none reads as
    // disabled.
    return id >= 0 && m_entries[size_t(id)].enabled;
}

bool MenuModel::isElementEnabled(const QString &name, int index) const
{
    const int id = findElement(name, index);
    return id >= 0 && m_entries[size_t(id)].enabled;
}

void MenuModel::setChecked(const QString &name, bool on)
{
    for (int id : checkedIdsOf(name))
        m_entries[size_t(id)].checked = on;
}

void MenuModel::setElementChecked(const QString &name, int index, bool on)
{
    checkedIdsOf(name);
    const int id = findElement(name, index);
    if (id >= 0)
        m_entries[size_t(id)].checked = on;
}

bool MenuModel::isChecked(const QString &name) const
{
    const int id = find(name);
    return id >= 0 && m_entries[size_t(id)].checked;
}

bool MenuModel::isElementChecked(const QString &name, int index) const
{
    const int id = findElement(name, index);
    return id >= 0 && m_entries[size_t(id)].checked;
}

QString MenuModel::elementText(const QString &name, int index) const
{
    const int id = findElement(name, index);
    return id >= 0 ? m_entries[size_t(id)].text : QString();
}

void MenuModel::checkElementsWithText(const QString &name,
                                      const QString &text,
                                      Qt::CaseSensitivity cs)
{
    for (int id : checkedIdsOf(name)) {
        Entry &entry = m_entries[size_t(id)];
        // Entries that do not match are unchecked, so the earlier choice needs no clearing first.
        entry.checked = entry.text.compare(text, cs) == 0;
    }
}

int MenuModel::appendElement(const QString &name, const QString &text)
{
    const QString key = name.toLower();
    // Removed entries are included on purpose: an array emptied by removals can still grow, with
    // its first entry as the pattern.
    const QList<int> ids = m_byName.value(key);
    if (ids.isEmpty())
        return -1;
    // New elements go under the same menu, after the array's last element.
    const Entry &design = m_entries[size_t(ids.first())];
    Entry entry { MenuRow::ArrayElement, text,         design.name, {}, MenuRow::Plain,
                  design.checkable,      design.parent };
    // Numbers are not used again: after 0, 1 and 2, removing 2 makes the next element 3.
    entry.index = m_nextIndex.value(key, 0);
    m_nextIndex[key] = entry.index + 1;
    const int id = int(m_entries.size());
    // This may move the entries and leave design dangling, so all that is needed from it is
    // already in the new entry.
    m_entries.push_back(entry);
    // The new id needs its own slot, or children() would read past the end.
    m_children.emplace_back();
    QList<int> &siblings = m_children[size_t(entry.parent + 1)];
    // ids was taken before the new id was added, so its last is the previous element; even a
    // removed one still holds its place among the siblings.
    const int lastElement = siblings.indexOf(ids.last());
    siblings.insert(lastElement + 1, id);
    m_byName[key].append(id);
    // Sent once every list knows the id, so a receiver can look it up at once.
    Q_EMIT elementAdded(id);
    return entry.index;
}

void MenuModel::setElementText(const QString &name, int index, const QString &text)
{
    const int id = findElement(name, index);
    if (id < 0)
        return;
    m_entries[size_t(id)].text = text;
    // Sent even when the text is the same as before.
    Q_EMIT textChanged(id);
}

bool MenuModel::removeElement(const QString &name, int index)
{
    const int id = findElement(name, index);
    if (id < 0)
        return false;
    // A second removal finds no live element and returns false.
    m_entries[size_t(id)].removed = true;
    Q_EMIT elementRemoved(id);
    return true;
}
