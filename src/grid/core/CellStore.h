#pragma once

#include <QList>
#include <QString>

// A rectangle of texts indexed (column, row), from (0, 0) to (maxX, maxY).
// Reads outside it give the empty text and writes outside it are dropped,
// so a current cell past the edge can never reach memory it does not own.
class CellStore
{
public:
    CellStore();

    int maxX() const { return m_columns - 1; }
    int maxY() const { return m_rows - 1; }
    bool contains(int x, int y) const;

    QString text(int x, int y) const;
    void setText(int x, int y, const QString &text);

    // Counts the changes of any text, so that values computed from the
    // texts know when they are out of date.
    quint64 revision() const { return m_revision; }

private:
    // Only the grid resizes its stores, so both always keep the same shape.
    friend class GridModel;
    void resize(int maxX, int maxY);
    qsizetype indexOf(int x, int y) const { return qsizetype(x) * m_rows + y; }

    int m_columns = 1;
    int m_rows = 1;
    QList<QString> m_texts;
    quint64 m_revision = 0;
};
