#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sample budget table read back row by row. A heading row (no amounts) opens a category, whose
// lines add up to the subtotal named after it; the subtotals add up to the totals, and the cost
// share by source to the cost share total. Every row that breaks this is named in problems().
class SampleBudget
{
public:
    struct Line
    {
        QString label;
        QString heading; // the category's heading row
        qlonglong requested = 0;
        qlonglong costShare = 0;
        qlonglong total() const { return requested + costShare; }
    };

    explicit SampleBudget(const QList<QStringList> &rows);

    QStringList problems() const { return m_problems; }
    // Expense lines, without headings, subtotals or totals.
    QList<Line> lines() const { return m_lines; }
    // The cost share sources below the total, under the headings "COMMITTED" and "PENDING".
    QList<Line> sources() const { return m_sources; }
    // The lines, or sources, under the heading row `heading`.
    QList<Line> linesUnder(const QString &heading) const;
    // The subtotal row labelled name + " subtotal"; a zero line when there is none.
    Line subtotal(const QString &name) const;
    Line totalDirect() const { return m_totalDirect; }
    Line total() const { return m_total; }
    qlonglong totalProjectCost() const { return m_totalProjectCost; }

private:
    void readRow(const QStringList &row);
    void readExpenseRow(const QString &label, const QString &requested, const QString &share);
    void readSourceRow(const QString &label, const QString &requested, const QString &share);
    void closeGroup(const QString &label, const Line &stated);
    void compare(const QString &label, const Line &stated, const Line &computed);
    void problem(const QString &label, const QString &what);

    QStringList m_problems;
    QList<Line> m_lines;
    QList<Line> m_sources;
    QList<Line> m_subtotals;
    Line m_group;
    Line m_subtotalSum;
    Line m_totalDirect;
    Line m_total;
    qlonglong m_totalProjectCost = 0;
    QString m_heading;
    bool m_totalSeen = false;
    bool m_costShareTotalSeen = false;
};
