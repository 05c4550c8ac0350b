#include "BudgetSheet.h"

#include "NumberText.h"
#include "grid/core/GridModel.h"

#include <cmath>
#include <limits>

namespace {

// Names are parsed with these letters and built with the first six.
const QString nameLetters = QStringLiteral("abcdefgh");
const QString displayLetters = QStringLiteral("ABCDEFG");

QChar operatorOf(QStringView formula)
{
    for (QChar op : { QLatin1Char('/'), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('+') }) {
        if (formula.contains(op))
            return op;
    }
    return QChar();
}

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

} // namespace

BudgetSheet::BudgetSheet(GridModel &labels, GridModel &values)
    : m_labels(labels)
    , m_values(values)
{
}

bool BudgetSheet::inSheet(int column, int row)
{
    return column >= 1 && column <= columnCount && row >= 1 && row <= rowCount;
}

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
    const QString letter = column >= 1 && column <= displayLetters.size()
        ? QString(displayLetters[column - 1])
        : QString();
    return letter + QString::number(row);
}

bool BudgetSheet::parseName(QStringView name, int *column, int *row)
{
    if (name.isEmpty())
        return false;
    *column = int(nameLetters.indexOf(name[0].toLower())) + 1;
    const double number = std::trunc(NumberText::read(name.mid(1)));
    // G, H and rows past either end name nothing that can hold a text.
    if (!(number >= 1 && number <= rowCount) || *column < 1 || *column > columnCount)
        return false;
    *row = int(number);
    return true;
}

double BudgetSheet::getCellVal(const QString &name) const
{
    Evaluation evaluation;
    return cellValue(name, evaluation);
}

double BudgetSheet::cellValue(QStringView name, Evaluation &evaluation) const
{
    int column = 0;
    int row = 0;
    if (!parseName(name, &column, &row))
        return 0;
    const QString stored = text(column, row);
    if (!isFormula(stored))
        return NumberText::read(stored);
    const int key = row * (columnCount + 1) + column;
    const auto known = evaluation.known.constFind(key);
    if (known != evaluation.known.constEnd())
        return *known;
    if (evaluation.pending.contains(key)) {
        evaluation.cycle = true;
        return std::numeric_limits<double>::quiet_NaN();
    }
    evaluation.pending.insert(key);
    const double value = formulaValue(stored, evaluation);
    evaluation.pending.remove(key);
    evaluation.known.insert(key, value);
    return value;
}

double BudgetSheet::formulaValue(QStringView formula, Evaluation &evaluation) const
{
    const QStringView rest = formula.mid(1);
    const QChar op = operatorOf(formula);
    if (op.isNull())
        return cellValue(rest, evaluation);
    // One operator kind, applied left to right; the first operand is always
    // a cell name, the others a number or else a cell name.
    const QList<QStringView> operands = rest.split(op);
    double acc = cellValue(operands.first(), evaluation);
    for (qsizetype i = 1; i < operands.size(); ++i) {
        double v = NumberText::read(operands[i]);
        if (v == 0)
            v = cellValue(operands[i], evaluation);
        if (op == QLatin1Char('/') && v == 0)
            evaluation.divisionByZero = true;
        acc = apply(op, acc, v);
    }
    return acc;
}

QString BudgetSheet::displayText(int column, int row, const QString &text) const
{
    if (!isFormula(text))
        return QString();
    Evaluation evaluation;
    const double value = cellValue(cellName(column, row), evaluation);
    if (evaluation.cycle)
        return cycleText();
    if (!std::isfinite(value))
        return evaluation.divisionByZero ? divisionByZeroText() : overflowText();
    return NumberText::write(value);
}
