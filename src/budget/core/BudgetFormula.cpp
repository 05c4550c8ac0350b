/*
 * Turns the text after "=" into operands or ranges, computes none of them, and tells in words how
 * the text was read and what was ignored. The constructor asks isSum() first: a sum goes to
 * parseSum(), anything else through Parts, which settles on one operator and hands out the parts
 * between its occurrences. Operands and ranges keep views into the caller's text, which must stay
 * alive as long as they are used. leavesOut() and operandNote() test the same cases, so that
 * dropsPart() is true exactly when notes() has something to say; change them together.
 */
#include "BudgetFormula.h"

#include "BudgetSheet.h"
#include "NumberText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Names are built with these letters.
const QString displayLetters = u"ABCDEFG"_s;
// The order is the rule: Parts takes the first of these that occurs anywhere in the formula, so
// "=B1+B2*2" is split at "*" into "B1+B2" and "2", and the "+" stays inside the first part.
const QString operators = u"/*-+"_s;

// QChar::isDigit() also accepts the digits of other scripts, for which subtracting '0' would give
// a wrong number.
bool isAsciiDigit(QChar c)
{
    return c >= '0'_L1 && c <= '9'_L1;
}

bool isAsciiLetter(QChar c)
{
    const char16_t lower = c.unicode() | 0x20;
    return lower >= 'a' && lower <= 'z';
}

// The sheet column of a name's letter, 0 for none: "a" to "h" in either
// case. Only those letters give one of them with the case bit set.
int columnOfLetter(QChar c)
{
    const char16_t lower = c.unicode() | 0x20;
    return lower >= 'a' && lower <= 'h' ? lower - 'a' + 1 : 0;
}

// The row after a name's letter: plain digits are read directly, anything
// else the way every number is read.
NumberText::Leading readRow(QStringView text, bool *plain)
{
    qsizetype end = 0;
    double value = 0;
    while (end < text.size() && isAsciiDigit(text[end]) && value < 1e9)
        value = value * 10 + (text[end++].unicode() - '0');
    // A point, an "e" or a further digit may continue the number, so "12.5" cannot be taken as 12
    // here and goes to the full scan. So does a run of digits cut short by the bound on value.
    const bool more = end < text.size()
        && (isAsciiDigit(text[end]) || text[end] == '.'_L1 || text[end].toLower() == 'e'_L1);
    *plain = end > 0 && !more;
    if (*plain)
        return { value, end };
    const NumberText::Leading read = NumberText::scan(text);
    // A long run of digits that only the scan could take still counts as plain; a scan that took
    // nothing does not.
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
    // The sum test has to come first: Parts would take "=SUM(A1:A3)" for a single name that names
    // no cell and count it 0.
    if (isSum(formula))
        parseSum(formula);
    else
        parseOperation(formula);
}

bool BudgetFormula::isSum(QStringView formula)
{
    // Five characters are "sum(" and ")", so "=SUM()" is a sum with an empty list, while
    // "=SUM(A1)*2" does not end in ")" and is read as an operation.
    const QStringView whole = formula.mid(1).trimmed();
    return whole.size() >= 5 && whole.startsWith(u"sum(", Qt::CaseInsensitive)
        && whole.endsWith(')'_L1);
}

BudgetFormula::Parts::Parts(QStringView formula)
    : m_rest(formula.mid(1))
{
    for (QChar op : operators) {
        if (m_rest.contains(op)) {
            m_op = op;
            break;
        }
    }
    // Each occurrence of the operator separates two parts, even when one is empty, so the count is
    // exact before any part is read: "=B1+" has two.
    if (!m_op.isNull())
        m_count = m_rest.count(m_op) + 1;
}

bool BudgetFormula::Parts::next(Operand *operand)
{
    const qsizetype start = m_at;
    // The end itself is still a valid start: after the trailing operator of "=B1+" m_at equals the
    // size, and one empty part follows. Only beyond it are the parts used up.
    if (start > m_rest.size())
        return false;
    if (nextPlainName(operand))
        return true;
    qsizetype end = m_op.isNull() ? -1 : m_rest.indexOf(m_op, start);
    if (end < 0)
        end = m_rest.size();
    *operand = readOperand(m_rest.sliced(start, end - start), start == 0, m_op);
    // Once set, the flag stays set. The short path above need not touch it, because a plain name
    // leaves nothing over.
    m_dropsPart = m_dropsPart || leavesOut(*operand);
    m_at = end + 1;
    return true;
}

// Most parts of long formulas are a column letter and a row of one or two
// digits, with nothing around them: read here as the rules would read them.
bool BudgetFormula::Parts::nextPlainName(Operand *operand)
{
    const qsizetype start = m_at;
    const qsizetype size = m_rest.size();
    // Every refusal here returns before m_at and the operand are changed, so next() can read the
    // same part again by the full rules.
    if (size - start < 2)
        return false;
    const char16_t *text = m_rest.utf16() + start;
    const int column = columnOfLetter(text[0]);
    if (column < 1 || column > BudgetSheet::columnCount || !isAsciiDigit(text[1]))
        return false;
    int row = text[1] - '0';
    qsizetype length = 2;
    // A third digit is not taken: in "B123" it fails the operator test below, and the full rules
    // decide.
    if (start + length < size && isAsciiDigit(text[length]))
        row = row * 10 + (text[length++] - '0');
    if (row < 1 || row > BudgetSheet::rowCount)
        return false;
    // A part ends at the operator; with none the name is the whole formula.
    const qsizetype end = start + length;
    if (end < size && (m_op.isNull() || text[length] != m_op))
        return false;
    // Field by field: a whole new operand copied in would be written in
    // small pieces and read back in large ones, which stalls the processor.
    operand->term = Term::Cell;
    operand->typed = m_rest.sliced(start, length);
    operand->column = column;
    operand->row = row;
    operand->number = 0;
    operand->unread = m_rest.sliced(end, 0);
    operand->plainRow = true;
    m_at = end + 1;
    return true;
}

// On failure the column, and the length and plainRow if asked for, may already have been written;
// only the row is left alone. Callers must go by the return value.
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
    // The range is tested on the double, since a huge number would not fit an int. The test is
    // negated so that NaN, for which every comparison is false, is refused too.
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

void BudgetFormula::parseOperation(QStringView formula)
{
    Parts parts(formula);
    m_op = parts.op();
    m_kind = m_op.isNull() ? Kind::Reference : Kind::Operation;
    // Long formulas have thousands of parts: the list is made once.
    m_operands.reserve(parts.count());
    Operand operand;
    while (parts.next(&operand))
        m_operands.append(operand);
    // Complete only after the last part has been read, because Parts gathers it on the way.
    m_dropsPart = parts.dropsPart();
    m_work = m_operands.size();
}

BudgetFormula::Operand BudgetFormula::readOperand(QStringView typed, bool first, QChar op)
{
    Operand operand;
    operand.typed = typed.trimmed();
    // "=-B1" is the usual way to write minus B1: the empty part is a 0.
    const bool sign = op == '-'_L1 || op == '+'_L1;
    // An empty first part before "*" or "/" is not excused like this: it counts 0 as well, but as
    // no cell, and gets a note.
    if (first && operand.typed.isEmpty() && sign) {
        operand.term = Term::Number;
        return operand;
    }
    // No amount starts with a letter, and most parts are cell names.
    if (!first && !(!operand.typed.isEmpty() && isAsciiLetter(operand.typed[0]))) {
        const NumberText::Leading number = NumberText::scanAmount(operand.typed);
        if (number.length > 0) {
            operand.term = Term::Number;
            operand.number = number.value;
            operand.unread = operand.typed.mid(number.length);
            return operand;
        }
    }
    qsizetype length = 0;
    // The name is taken from the front of the part, so what follows it, as "+B2" in "B1+B2", ends
    // up in unread instead of making the name fail.
    if (parseName(operand.typed, &operand.column, &operand.row, &length, &operand.plainRow)) {
        operand.term = Term::Cell;
        operand.unread = operand.typed.mid(length);
    } else {
        operand.term = Term::NoCell;
    }
    return operand;
}

bool BudgetFormula::leavesOut(const Operand &operand)
{
    switch (operand.term) {
    case Term::Number:
        return !operand.unread.isEmpty();
    case Term::Cell:
        // A row that was not typed as digits only is reported even with nothing unread, since the
        // row used may differ from the one typed.
        return !operand.unread.isEmpty() || !operand.plainRow;
    case Term::NoCell:
        break;
    }
    return true;
}

void BudgetFormula::parseSum(QStringView formula)
{
    m_kind = Kind::Sum;
    const QStringView whole = formula.mid(1).trimmed();
    const QStringView list = whole.mid(4, whole.size() - 5);
    qsizetype start = 0;
    while (start <= list.size()) {
        qsizetype end = list.indexOf(','_L1, start);
        if (end < 0)
            end = list.size();
        const QStringView item = list.mid(start, end - start).trimmed();
        // Moved on before the empty item is skipped; otherwise the loop would meet the same comma
        // for ever.
        start = end + 1;
        // A doubled or trailing comma adds nothing and takes nothing away.
        if (item.isEmpty())
            continue;
        const Range range = parseRange(item);
        m_ranges.append(range);
        // Counted item by item, so overlapping ranges count their common cells again: "A1:A3,A2"
        // is 4 steps. An item that names nothing costs 1.
        m_work += range.valid ? range.cellCount() : 1;
        m_dropsPart = m_dropsPart || !range.valid;
    }
}

// Without a colon both corners are the same item, a range of one cell. With one, the corners may
// come in any order: "B5:A2" becomes columns 1 to 2 and rows 2 to 5, 8 cells. A second colon stays
// in the right-hand name and makes it fail.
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

// Stricter than parseName(): a letter and one or two digits with nothing after them. A range has
// no unread remainder to report, so an item counts whole or not at all. The length limit also
// keeps the number at 99 or less.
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

// Writes what is computed, not what was typed: a part that names no cell appears as the 0 it
// counts.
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
    // A reference has a single part, so its null operator in the separator is never written out.
    return parts.join(u' ' + operatorText(m_op) + u' ');
}

// Gives at most one note a part, and an empty string when nothing was left out. For "=B1:B3" the
// unread text is ":B3", which brings the hint about SUM.
QString BudgetFormula::operandNote(const Operand &operand)
{
    if (operand.term == Term::NoCell) {
        if (operand.typed.isEmpty())
            return u"an empty part counts 0"_s;
        return operand.typed.toString() + u" is not a cell: 0"_s;
    }
    if (!operand.unread.isEmpty()) {
        // Both texts go in with one arg() call, so a "%2" typed by the user is not replaced in its
        // turn.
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

// Only one of the two lists is filled, depending on the kind, and the notes follow the order in
// which the parts were typed.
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
