/*
 * Keeps a table of texts in one flat list, column after column, with a revision number that rises
 * on changed texts and on resizing.
 */
#include "CellStore.h"

#include <algorithm>

CellStore::CellStore()
    : m_texts(1)
{
}

bool CellStore::contains(int x, int y) const
{
    return x >= 0 && x < m_columns && y >= 0 && y < m_rows;
}

QString CellStore::text(int x, int y) const
{
    return contains(x, y) ? m_texts.at(indexOf(x, y)) : QString();
}

void CellStore::setText(int x, int y, const QString &text)
{
    if (!contains(x, y))
        return;
    QString &stored = m_texts[indexOf(x, y)];
    // Writing the same text again keeps the revision, so values computed from it stay current.
    if (stored == text)
        return;
    stored = text;
    ++m_revision;
}

void CellStore::resize(int maxX, int maxY)
{
    // A negative maximum leaves that dimension empty rather than invalid.
    const int columns = std::max(maxX + 1, 0);
    const int rows = std::max(maxY + 1, 0);
    QList<QString> texts(qsizetype(columns) * rows);
    // A new row count moves the texts: (1, 0) lies at 3 with 3 rows and at 5 with 5. indexOf needs
    // the old m_rows here, so the members change only after the copy.
    for (int x = 0; x < std::min(columns, m_columns); ++x) {
        for (int y = 0; y < std::min(rows, m_rows); ++y)
            texts[qsizetype(x) * rows + y] = m_texts.at(indexOf(x, y));
    }
    m_texts = texts;
    m_columns = columns;
    m_rows = rows;
    ++m_revision;
}
