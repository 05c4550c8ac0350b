#include "BudgetFormula.h"

#include "BudgetSheet.h"
#include "NumberText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Names are parsed with these letters and built with the first six.
const QString nameLetters = u"abcdefgh"_s;
const QString displayLetters = u"ABCDEFG"_s;
const QString operators = u"/*-+"_s;

bool isAsciiDigit(QChar c)
{
    return c >= '0'_L1 && c <= '9'_L1;
}

bool isAsciiLetter(QChar c)
{
    const char16_t lower = c.unicode() | 0x20;
    return lower >= 'a' && lower <= 'z';
}

// The sheet column of a name's letter, 0 for none. No other character's
// lower case is one of the letters, so the letters alone are compared.
int columnOfLetter(QChar c)
{
    return isAsciiLetter(c) ? int(nameLetters.indexOf(QChar(c.unicode() | 0x20))) + 1 : 0;
}

// The row after a name's letter: plain digits are read directly, anything
// else the way every number is read.
NumberText::Leading readRow(QStringView text, bool *plain)
{
    qsizetype end = 0;
    double value = 0;
    while (end < text.size() && isAsciiDigit(text[end]) && value < 1e9)
        value = value * 10 + (text[end++].unicode() - '0');
    const bool more = end < text.size()
        && (isAsciiDigit(text[end]) || text[end] == '.'_L1 || text[end].toLower() == 'e'_L1);
    *plain = end > 0 && !more;
    if (*plain)
        return { value, end };
    const NumberText::Leading read = NumberText::scan(text);
    bool digitsOnly = read.length > 0;
    for (qsizetype i = 0; i < read.length && digitsOnly; ++i)
        digitsOnly = isAsciiDigit(text[i]);
    *plain = digitsOnly;
    return read;
}

QString operatorText(QChar op)
{
    return op == '*'_L1 ? u"x"_s : QString(op);
}

} // namespace

BudgetFormula::BudgetFormula(QStringView formula)
{
    const QStringView rest = formula.mid(1);
    if (parseSum(rest))
        return;
    parseOperation(rest);
}

bool BudgetFormula::parseName(
    QStringView name, int *column, int *row, qsizetype *length, bool *plainRow)
{
    if (name.isEmpty())
        return false;
    *column = columnOfLetter(name[0]);
    bool plain = false;
    const NumberText::Leading read = readRow(name.mid(1), &plain);
    if (length)
        *length = 1 + read.length;
    if (plainRow)
        *plainRow = plain;
    const double number = std::trunc(read.value);
    // G, H and rows past either end name nothing that can hold a text.
    if (!(number >= 1 && number <= BudgetSheet::rowCount) || *column < 1
        || *column > BudgetSheet::columnCount)
        return false;
    *row = int(number);
    return true;
}

QString BudgetFormula::columnName(int column)
{
    return column >= 1 && column <= displayLetters.size() ? QString(displayLetters[column - 1])
                                                          : QString();
}

QString BudgetFormula::cellName(int column, int row)
{
    return columnName(column) + QString::number(row);
}

void BudgetFormula::parseOperation(QStringView rest)
{
    for (QChar op : operators) {
        if (rest.contains(op)) {
            m_op = op;
            break;
        }
    }
    if (m_op.isNull()) {
        m_kind = Kind::Reference;
        addOperand(rest, true);
    } else {
        m_kind = Kind::Operation;
        // Long formulas have thousands of parts: the list is made once.
        m_operands.reserve(rest.count(m_op) + 1);
        qsizetype start = 0;
        for (qsizetype at = rest.indexOf(m_op); at >= 0; at = rest.indexOf(m_op, start)) {
            addOperand(rest.mid(start, at - start), m_operands.isEmpty());
            start = at + 1;
        }
        addOperand(rest.mid(start), false);
    }
    m_work = m_operands.size();
}

void BudgetFormula::addOperand(QStringView typed, bool first)
{
    Operand operand;
    operand.typed = typed.trimmed();
    // "=-B1" is the usual way to write minus B1: the empty part is a 0.
    const bool sign = m_op == '-'_L1 || m_op == '+'_L1;
    if (first && operand.typed.isEmpty() && sign) {
        operand.term = Term::Number;
        m_operands.append(operand);
        return;
    }
    // No amount starts with a letter, and most parts are cell names.
    if (!first && !(!operand.typed.isEmpty() && isAsciiLetter(operand.typed[0]))) {
        const NumberText::Leading number = NumberText::scanAmount(operand.typed);
        if (number.length > 0) {
            operand.term = Term::Number;
            operand.number = number.value;
            operand.unread = operand.typed.mid(number.length);
            m_dropsPart = m_dropsPart || !operand.unread.isEmpty();
            m_operands.append(operand);
            return;
        }
    }
    qsizetype length = 0;
    if (parseName(operand.typed, &operand.column, &operand.row, &length, &operand.plainRow)) {
        operand.term = Term::Cell;
        operand.unread = operand.typed.mid(length);
        m_dropsPart = m_dropsPart || !operand.unread.isEmpty() || !operand.plainRow;
    } else {
        operand.term = Term::NoCell;
        m_dropsPart = true;
    }
    m_operands.append(operand);
}

bool BudgetFormula::parseSum(QStringView rest)
{
    const QStringView whole = rest.trimmed();
    if (whole.size() < 5 || !whole.startsWith(u"sum(", Qt::CaseInsensitive)
        || !whole.endsWith(')'_L1))
        return false;
    m_kind = Kind::Sum;
    const QStringView list = whole.mid(4, whole.size() - 5);
    qsizetype start = 0;
    while (start <= list.size()) {
        qsizetype end = list.indexOf(','_L1, start);
        if (end < 0)
            end = list.size();
        const QStringView item = list.mid(start, end - start).trimmed();
        start = end + 1;
        // A doubled or trailing comma adds nothing and takes nothing away.
        if (item.isEmpty())
            continue;
        const Range range = parseRange(item);
        m_ranges.append(range);
        m_work += range.valid ? range.cellCount() : 1;
        m_dropsPart = m_dropsPart || !range.valid;
    }
    return true;
}

BudgetFormula::Range BudgetFormula::parseRange(QStringView item)
{
    Range range;
    range.typed = item;
    const qsizetype colon = item.indexOf(':'_L1);
    const QStringView from = colon < 0 ? item : item.first(colon).trimmed();
    const QStringView to = colon < 0 ? item : item.mid(colon + 1).trimmed();
    int fromColumn = 0;
    int fromRow = 0;
    int toColumn = 0;
    int toRow = 0;
    if (!parseStrictName(from, &fromColumn, &fromRow) || !parseStrictName(to, &toColumn, &toRow))
        return range;
    range.valid = true;
    range.firstColumn = std::min(fromColumn, toColumn);
    range.lastColumn = std::max(fromColumn, toColumn);
    range.firstRow = std::min(fromRow, toRow);
    range.lastRow = std::max(fromRow, toRow);
    return range;
}

bool BudgetFormula::parseStrictName(QStringView name, int *column, int *row)
{
    if (name.size() < 2 || name.size() > 3)
        return false;
    *column = columnOfLetter(name[0]);
    int number = 0;
    for (QChar c : name.mid(1)) {
        if (!isAsciiDigit(c))
            return false;
        number = number * 10 + (c.unicode() - '0');
    }
    *row = number;
    return *column >= 1 && *column <= BudgetSheet::columnCount && number >= 1
        && number <= BudgetSheet::rowCount;
}

QString BudgetFormula::termText(const Operand &operand)
{
    switch (operand.term) {
    case Term::Cell:
        return cellName(operand.column, operand.row);
    case Term::Number:
        return NumberText::write(operand.number);
    case Term::NoCell:
        break;
    }
    return u"0"_s;
}

QString BudgetFormula::rangeText(const Range &range)
{
    const QString first = cellName(range.firstColumn, range.firstRow);
    if (range.cellCount() == 1)
        return first;
    return first + u" to "_s + cellName(range.lastColumn, range.lastRow);
}

QString BudgetFormula::reading() const
{
    QStringList parts;
    if (m_kind == Kind::Sum) {
        for (const Range &range : m_ranges) {
            if (range.valid)
                parts << rangeText(range);
        }
        return parts.isEmpty() ? u"sum of nothing: 0"_s : u"sum of "_s + parts.join(u", "_s);
    }
    for (const Operand &operand : m_operands)
        parts << termText(operand);
    return parts.join(u' ' + operatorText(m_op) + u' ');
}

QString BudgetFormula::operandNote(const Operand &operand)
{
    if (operand.term == Term::NoCell) {
        if (operand.typed.isEmpty())
            return u"an empty part counts 0"_s;
        return operand.typed.toString() + u" is not a cell: 0"_s;
    }
    if (!operand.unread.isEmpty()) {
        QString note
            = u"\"%1\" after %2 is left out"_s.arg(operand.unread.toString(), termText(operand));
        if (operand.unread.startsWith(':'_L1))
            note += u" (a range counts only inside SUM)"_s;
        for (QChar op : operators) {
            if (operand.unread.contains(op)) {
                note += u" (one operator kind per formula)"_s;
                break;
            }
        }
        return note;
    }
    if (operand.term == Term::Cell && !operand.plainRow)
        return u"%1 is read as %2"_s.arg(operand.typed.toString(), termText(operand));
    return QString();
}

QStringList BudgetFormula::notes() const
{
    QStringList notes;
    for (const Operand &operand : m_operands) {
        const QString note = operandNote(operand);
        if (!note.isEmpty())
            notes << note;
    }
    for (const Range &range : m_ranges) {
        if (range.valid)
            continue;
        const bool colon = range.typed.contains(':'_L1);
        notes << range.typed.toString()
                + (colon ? u" is not a range of cells: 0"_s : u" is not a cell: 0"_s);
    }
    return notes;
}
