#pragma once

#include <QHash>
#include <QString>

// The access keys of one menu: each item takes the first letter or digit of
// its text that no other item of the menu holds, so the keys stay distinct
// however many items are added later. An item whose every character is
// taken shares its first one: the menu moves among the items that share a
// key at each press, and Return chooses.
class MenuMnemonics
{
public:
    // The text as a menu label: "&" doubled, the chosen character marked.
    QString take(const QString &text);
    // Frees the key a label took, for the items that come later.
    void release(const QString &label);

    // The key a label marks, in lower case; null when it marks none.
    static QChar keyOf(const QString &label);

private:
    QHash<QChar, int> m_taken; // how many items hold each key
};
