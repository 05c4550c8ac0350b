/*
 * Stores the texts and styles of one sheet in two grids and computes its formulas, keeping one
 * result a cell until a text changes. Readers of results call refresh(), which resets them all and
 * evaluates every cell when the text revision of either grid has moved. evaluate() computes a
 * formula through readCell(), which in turn evaluates cells not yet known, so dependencies are
 * followed by recursion. A cell goes from Unknown through Pending to Done, and meeting a Pending
 * one means a cycle. Errors and the dollar mark pass from the cells read to the reader.
 */
#include "BudgetSheet.h"

#include "BudgetFormula.h"
#include "NumberText.h"
#include "grid/core/GridModel.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// A zero divisor gives infinity or NaN here and stops nothing; computeOperation() keeps note of
// it.
double apply(QChar op, double acc, double v)
{
    switch (op.unicode()) {
    case '+':
        return acc + v;
    case '-':
        return acc - v;
    case '*':
        return acc * v;
    default:
        return acc / v;
    }
}

// A long formula or note is shown by its start.
QString shortened(const QString &text)
{
    constexpr qsizetype longest = 120;
    return text.size() <= longest ? text : text.left(longest) + u'\u2026';
}

} // namespace

// One place more than the index of the last cell, so that this index is valid too. evaluate()
// holds references into the results while it recurses, so they must not be resized during a
// refresh.
BudgetSheet::BudgetSheet(GridModel &labels, GridModel &values)
    : m_labels(labels)
    , m_values(values)
    , m_results(indexOf(columnCount, rowCount) + 1)
{
}

bool BudgetSheet::inSheet(int column, int row)
{
    return column >= 1 && column <= columnCount && row >= 1 && row <= rowCount;
}

// Outside the sheet a text or style reads as empty and a write is dropped, so callers need no
// range test of their own.
QString BudgetSheet::text(int column, int row) const
{
    if (!inSheet(column, row))
        return QString();
    return gridOf(column).cells().text(gridColumn(column), row);
}

void BudgetSheet::setText(int column, int row, const QString &text)
{
    if (inSheet(column, row))
        gridOf(column).cells().setText(gridColumn(column), row, text);
}

// Styles are kept beside the texts, and refresh() looks only at the revision of the texts: a new
// style does not call for computing.
QString BudgetSheet::style(int column, int row) const
{
    if (!inSheet(column, row))
        return QString();
    return gridOf(column).cellStyles().text(gridColumn(column), row);
}

void BudgetSheet::setStyle(int column, int row, const QString &record)
{
    if (inSheet(column, row))
        gridOf(column).cellStyles().setText(gridColumn(column), row, record);
}

void BudgetSheet::clear()
{
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            setText(column, row, QString());
            setStyle(column, row, QString());
        }
    }
}

// Counts texts only, so a lower row with nothing but styles is passed over. 0 means that the sheet
// has no text.
int BudgetSheet::lastRow() const
{
    for (int row = rowCount; row >= 1; --row) {
        for (int column = 1; column <= columnCount; ++column) {
            if (!text(column, row).isEmpty())
                return row;
        }
    }
    return 0;
}

bool BudgetSheet::hasFormula(int firstRow, int lastRow) const
{
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            if (isFormula(text(column, row)))
                return true;
        }
    }
    return false;
}

QString BudgetSheet::cellName(int column, int row)
{
    return BudgetFormula::cellName(column, row);
}

QString BudgetSheet::columnName(int column)
{
    return BudgetFormula::columnName(column);
}

void BudgetSheet::refresh() const
{
    const quint64 labels = m_labels.cells().revision();
    const quint64 values = m_values.cells().revision();
    if (m_fresh && labels == m_labelsRevision && values == m_valuesRevision)
        return;
    // Everything is reset before the first evaluation, since a leftover Done would be taken for a
    // current value.
    for (Result &result : m_results)
        result = Result();
    // No order by dependency is needed: a formula evaluates the cells it reads, and those return
    // at once when their own turn comes.
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 1; column <= columnCount; ++column)
            evaluate(column, row);
    }
    m_labelsRevision = labels;
    m_valuesRevision = values;
    m_fresh = true;
}

const BudgetSheet::Result &BudgetSheet::evaluate(int column, int row) const
{
    Result &result = m_results[indexOf(column, row)];
    if (result.state != State::Unknown)
        return result;
    const QString stored = text(column, row);
    if (!isFormula(stored)) {
        const NumberText::Leading amount = NumberText::scanAmount(stored);
        result.value = amount.value;
        result.dollar = amount.dollar;
        result.state = State::Done;
        return result;
    }
    // Must be set before any operand is read, because readCell() knows a cycle by it. Without it
    // "=A1" in A1 would recurse without end.
    result.state = State::Pending;
    // Both ways of reading keep views into stored, which therefore has to outlive them.
    if (BudgetFormula::isSum(stored)) {
        const BudgetFormula formula(stored);
        computeSum(formula, result);
        result.dropsPart = formula.dropsPart();
    } else {
        BudgetFormula::Parts parts(stored);
        computeOperation(parts, result);
        result.dropsPart = parts.dropsPart();
    }
    // An error without an origin arose in this cell; one taken over from another cell already
    // names where it began.
    if (result.error != Error::None && result.errorColumn == 0) {
        result.errorColumn = column;
        result.errorRow = row;
    }
    if (result.error != Error::None)
        result.value = notANumber;
    result.shown = result.error != Error::None
        ? errorText(result.error)
        : NumberText::writeAmount(result.value, result.dollar);
    result.state = State::Done;
    return result;
}

// The parts are computed as they are read. Past the step limit none is
// read: the error shown asks for a check whatever the parts leave out.
void BudgetSheet::computeOperation(BudgetFormula::Parts &parts, Result &result) const
{
    if (parts.count() > maximumWork) {
        result.error = Error::Complex;
        return;
    }
    BudgetFormula::Operand operand;
    // There is always a first part, if only an empty one: "=" alone has one that counts 0.
    parts.next(&operand);
    double value = operandValue(operand, result);
    bool dividesByZero = false;
    while (parts.next(&operand)) {
        const double v = operandValue(operand, result);
        // Remembered apart from the value, since the infinity or NaN it leaves would otherwise be
        // reported as an overflow. The loop goes on, so that the remaining parts are still checked
        // for text left out.
        if (parts.op() == '/'_L1 && v == 0)
            dividesByZero = true;
        value = apply(parts.op(), value, v);
    }
    settle(value, dividesByZero, result);
}

void BudgetSheet::computeSum(const BudgetFormula &formula, Result &result) const
{
    if (formula.work() > maximumWork) {
        result.error = Error::Complex;
        return;
    }
    settle(sumValue(formula, result), false, result);
}

// An error taken over from a cell goes before those found here, and division by zero before
// overflow. The finite test catches NaN as well as infinity.
void BudgetSheet::settle(double value, bool dividesByZero, Result &result)
{
    result.value = value;
    if (result.error != Error::None)
        return;
    if (dividesByZero)
        result.error = Error::DivisionByZero;
    else if (!std::isfinite(value))
        result.error = Error::Overflow;
}

double BudgetSheet::readCell(int column, int row, Result &reader) const
{
    // A reference, not a copy: evaluate() below fills this same entry, and the lines after it read
    // the finished result.
    const Result &cell = m_results[indexOf(column, row)];
    // Met again while it is still being computed: it depends on itself.
    if (cell.state == State::Pending) {
        // With "=B1" in A1 and "=A1" in B1, A1 is evaluated first, B1 finds it pending and gets
        // the cycle with A1 as origin, and A1 then takes over the same error.
        if (reader.error == Error::None) {
            reader.error = Error::Cycle;
            reader.errorColumn = column;
            reader.errorRow = row;
        }
        return notANumber;
    }
    if (cell.state == State::Unknown)
        evaluate(column, row);
    // One dollar amount among the cells read is enough to show the result in dollars.
    reader.dollar = reader.dollar || cell.dollar;
    // Only the first error met is kept, with the cell where it arose: if C1 reads B1 and B1 reads
    // A1, which divides by zero, C1 names A1.
    if (cell.error != Error::None && reader.error == Error::None) {
        reader.error = cell.error;
        reader.errorColumn = cell.errorColumn;
        reader.errorRow = cell.errorRow;
    }
    return cell.value;
}

double BudgetSheet::operandValue(const BudgetFormula::Operand &operand, Result &reader) const
{
    switch (operand.term) {
    case BudgetFormula::Term::Number:
        return operand.number;
    case BudgetFormula::Term::NoCell:
        return 0;
    case BudgetFormula::Term::Cell:
        break;
    }
    return readCell(operand.column, operand.row, reader);
}

double BudgetSheet::sumValue(const BudgetFormula &formula, Result &reader) const
{
    double sum = 0;
    for (const BudgetFormula::Range &range : formula.ranges()) {
        if (!range.valid)
            continue;
        // A cell listed twice is added twice, as A2 in "=SUM(A1:A3,A2)".
        for (int row = range.firstRow; row <= range.lastRow; ++row) {
            for (int column = range.firstColumn; column <= range.lastColumn; ++column)
                sum += readCell(column, row, reader);
        }
    }
    return sum;
}

QString BudgetSheet::errorText(Error error)
{
    switch (error) {
    case Error::Cycle:
        return cycleText();
    case Error::DivisionByZero:
        return divisionByZeroText();
    case Error::Overflow:
        return overflowText();
    case Error::Complex:
        return complexText();
    case Error::None:
        break;
    }
    return QString();
}

// A name that names no cell gives 0, while a formula in error gives NaN, which the caller must
// expect.
double BudgetSheet::getCellVal(const QString &name) const
{
    int column = 0;
    int row = 0;
    if (!BudgetFormula::parseName(name, &column, &row))
        return 0;
    refresh();
    return m_results[indexOf(column, row)].value;
}

// The text passed in only decides whether there is a result to show; the result itself is that of
// the text stored in the cell.
QString BudgetSheet::displayText(int column, int row, const QString &text) const
{
    if (!isFormula(text) || !inSheet(column, row))
        return QString();
    refresh();
    return m_results[indexOf(column, row)].shown;
}

bool BudgetSheet::needsCheck(int column, int row) const
{
    if (!inSheet(column, row) || !isFormula(text(column, row)))
        return false;
    refresh();
    const Result &result = m_results[indexOf(column, row)];
    return result.dropsPart || result.shown.startsWith(u'#');
}

QString BudgetSheet::formulaLine(int column, int row) const
{
    const QString name = cellName(column, row);
    const QString stored = text(column, row);
    if (!inSheet(column, row) || stored.isEmpty())
        return name;
    // Formula, reading and notes are shortened one by one, so a long formula cannot push the notes
    // out of the line.
    QString line = name + u"   "_s + shortened(stored);
    if (!isFormula(stored))
        return line;
    const BudgetFormula formula(stored);
    line += u"   reads "_s + shortened(formula.reading());
    const QStringList notes = formula.notes();
    if (!notes.isEmpty())
        line += u"   Check: "_s + shortened(notes.join(u"; "_s));
    refresh();
    const Result &result = m_results[indexOf(column, row)];
    // The origin is added only when the error began elsewhere; for an error of its own the cell
    // would just name itself.
    if (result.error != Error::None && (result.errorColumn != column || result.errorRow != row)) {
        line += u"   "_s + result.shown + u" from "_s
            + cellName(result.errorColumn, result.errorRow);
    }
    return line;
}
