/*
 * Reads the budget rows once, top to bottom, and records every mismatch as text instead of
 * stopping at the first. Rows of three fields go to the expense reader until the total row has
 * been read, and to the source reader after it. Both add their lines to one running group; a
 * subtotal row checks and clears that group and adds to a running sum, which the total rows are
 * then compared with. Row order therefore matters, because a row is judged by the heading, group
 * and total read before it.
 */
#include "SampleBudget.h"

#include <QRegularExpression>

namespace {

bool isAmount(const QString &field)
{
    // A sign, a comma, a decimal point or an empty field fails the match, so an accepted amount is
    // never negative.
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    return number.match(field).hasMatch();
}

// The leading blank belongs to the suffix, so cutting it off "Personnel subtotal" leaves
// "Personnel".
const QLatin1String subtotalSuffix(" subtotal");

} // namespace

SampleBudget::SampleBudget(const QList<QStringList> &rows)
{
    for (qsizetype r = 1; r < rows.size(); ++r) // the first row heads the columns
        readRow(rows.at(r));
    if (!m_totalSeen)
        problem(QStringLiteral("Total"), QStringLiteral("no total row"));
    if (!m_costShareTotalSeen)
        problem(QStringLiteral("Cost share total"), QStringLiteral("no cost share by source"));
    // Each subtotal clears the group, so an amount left here was read after the last subtotal.
    if (m_group.requested != 0 || m_group.costShare != 0)
        problem(QStringLiteral("last rows"), QStringLiteral("lines without a subtotal"));
}

QList<SampleBudget::Line> SampleBudget::linesUnder(const QString &heading) const
{
    QList<Line> found;
    for (const Line &line : m_lines + m_sources) {
        if (line.heading == heading)
            found << line;
    }
    return found;
}

SampleBudget::Line SampleBudget::subtotal(const QString &name) const
{
    for (const Line &line : m_subtotals) {
        if (line.label == name + subtotalSuffix)
            return line;
    }
    return {};
}

void SampleBudget::readRow(const QStringList &row)
{
    // value(0) gives an empty label for a row without fields, where at(0) would be out of range.
    if (row.size() != 3) {
        problem(row.value(0), QStringLiteral("not three fields"));
        return;
    }
    const QString &label = row.at(0);
    if (row.at(1).isEmpty() && row.at(2).isEmpty()) {
        // An amount still in the group means that the category above was not closed. The new
        // heading is taken all the same, so reading goes on.
        if (m_group.requested != 0 || m_group.costShare != 0)
            problem(label, QStringLiteral("heading inside a category"));
        m_heading = label;
        return;
    }
    if (m_totalSeen)
        readSourceRow(label, row.at(1), row.at(2));
    else
        readExpenseRow(label, row.at(1), row.at(2));
}

void SampleBudget::readExpenseRow(const QString &label,
                                  const QString &requested,
                                  const QString &share)
{
    if (!isAmount(requested) || !isAmount(share)) {
        problem(label, QStringLiteral("an expense row needs both amounts"));
        return;
    }
    const Line stated { label, m_heading, requested.toLongLong(), share.toLongLong() };
    if (label.endsWith(subtotalSuffix)) {
        closeGroup(label, stated);
        m_subtotals << stated;
    } else if (label == QLatin1String("Total direct costs")) {
        // The sum is not cleared here: subtotals that follow are added to it before "Total" is
        // compared.
        compare(label, stated, m_subtotalSum);
        m_totalDirect = stated;
    } else if (label == QLatin1String("Total")) {
        compare(label, stated, m_subtotalSum);
        if (m_group.requested != 0 || m_group.costShare != 0)
            problem(label, QStringLiteral("lines above it without a subtotal"));
        m_total = stated;
        // From the next row on, readRow() sends every row with an amount to readSourceRow().
        m_totalSeen = true;
        m_subtotalSum = {}; // the sources below add up afresh
    } else {
        m_group.requested += stated.requested;
        m_group.costShare += stated.costShare;
        m_lines << stated;
    }
}

// Below the total: the total project cost in the request column, then the cost share by source
// in the cost share column alone.
void SampleBudget::readSourceRow(const QString &label,
                                 const QString &requested,
                                 const QString &share)
{
    if (label.startsWith(QLatin1String("Total project cost"))) {
        if (!isAmount(requested) || !share.isEmpty())
            problem(label, QStringLiteral("the total project cost stands in the request column"));
        m_totalProjectCost = requested.toLongLong();
        // Text that is not a number converts to 0, so it is usually reported a second time here.
        if (m_totalProjectCost != m_total.requested + m_total.costShare)
            problem(label, QStringLiteral("is not the request plus the cost share"));
        return;
    }
    if (!requested.isEmpty() || !isAmount(share)) {
        problem(label, QStringLiteral("a cost share source has an amount of cost share only"));
        return;
    }
    const Line stated { label, m_heading, 0, share.toLongLong() };
    if (label.endsWith(subtotalSuffix)) {
        closeGroup(label, stated);
        m_subtotals << stated;
    } else if (label == QLatin1String("Cost share total")) {
        // The stated figure has to match both the subtotals of the sources and the cost share
        // column of the "Total" row.
        compare(label, stated, { label, {}, 0, m_subtotalSum.costShare });
        compare(label, stated, { label, {}, 0, m_total.costShare });
        m_costShareTotalSeen = true;
    } else {
        m_group.costShare += stated.costShare;
        m_sources << stated;
    }
}

void SampleBudget::closeGroup(const QString &label, const Line &stated)
{
    // Case is ignored so that "Committed subtotal" closes the heading "COMMITTED".
    if (label.chopped(subtotalSuffix.size()).compare(m_heading, Qt::CaseInsensitive) != 0)
        problem(label, QStringLiteral("closes the category ") + m_heading);
    compare(label, stated, m_group);
    // The stated amounts are summed, not the computed ones, so a wrong line is reported at its own
    // subtotal and not again at the totals.
    m_subtotalSum.requested += stated.requested;
    m_subtotalSum.costShare += stated.costShare;
    m_group = {};
}

void SampleBudget::compare(const QString &label, const Line &stated, const Line &computed)
{
    if (stated.requested != computed.requested || stated.costShare != computed.costShare) {
        problem(label,
                QStringLiteral("states %1 and %2, its rows add up to %3 and %4")
                    .arg(stated.requested)
                    .arg(stated.costShare)
                    .arg(computed.requested)
                    .arg(computed.costShare));
    }
}

void SampleBudget::problem(const QString &label, const QString &what)
{
    m_problems << label + QStringLiteral(": ") + what;
}
