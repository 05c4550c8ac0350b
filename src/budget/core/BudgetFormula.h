#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

// One formula as the budget's rules read it. Without an operator the rest
// after "=" names one cell. With one, the formula is split at every
// occurrence of the first of "/", "*", "-", "+" that it contains, and the
// parts are applied left to right: the first part always as a cell name, the
// others as a number or else a cell name. Blanks around a part are ignored.
// "=SUM(...)" as a whole formula adds the cells and ranges it lists.
//
// Besides what is computed, a formula tells how it was read in the cells'
// own terms, and what the rules left out of what was typed.
class BudgetFormula
{
public:
    enum class Kind { Reference, Operation, Sum };
    enum class Term { Cell, Number, NoCell };

    struct Operand
    {
        Term term = Term::NoCell;
        QStringView typed; // the part as typed, without blanks around it
        int column = 0;
        int row = 0;
        double number = 0;
        QStringView unread; // what follows the cell name or the number
        bool plainRow = true; // the row was typed as digits only
    };

    // A rectangle of cells, or an item of the list that names none.
    struct Range
    {
        QStringView typed;
        bool valid = false;
        int firstColumn = 0;
        int firstRow = 0;
        int lastColumn = 0;
        int lastRow = 0;
        int cellCount() const { return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1); }
    };

    // The parts of a formula that is no sum, read one at a time and none
    // kept: the sheet computes a long formula as it reads it.
    class Parts
    {
    public:
        // The formula text, "=" included; the view must outlive the parts.
        explicit Parts(QStringView formula);

        QChar op() const { return m_op; }
        qsizetype count() const { return m_count; }
        // The next part, false past the last one.
        bool next(Operand *operand);
        // Whether the parts read so far leave out anything that was typed.
        bool dropsPart() const { return m_dropsPart; }

    private:
        bool nextPlainName(Operand *operand);

        QStringView m_rest;
        QChar m_op;
        qsizetype m_count = 1;
        qsizetype m_at = 0;
        bool m_dropsPart = false;
    };

    // The formula text, "=" included; the view must outlive the formula.
    explicit BudgetFormula(QStringView formula);
    // Whether the formula is a whole "=SUM(...)".
    static bool isSum(QStringView formula);

    Kind kind() const { return m_kind; }
    // "+", "-", "*" or "/" for an operation.
    QChar op() const { return m_op; }
    const QVarLengthArray<Operand, 8> &operands() const { return m_operands; }
    const QVarLengthArray<Range, 4> &ranges() const { return m_ranges; }
    // The steps of one evaluation: one per part, one per cell of a range.
    qsizetype work() const { return m_work; }

    // Whether the rules leave out anything that was typed.
    bool dropsPart() const { return m_dropsPart; }
    // "B1 x 2" for =B1+B2*2.
    QString reading() const;
    // What was left out, in plain words, one sentence a part.
    QStringList notes() const;

    // Sheet column and row of a name as the rules read it: a letter of
    // "abcdefgh" in either case and the number after it, truncated. False
    // when it names no cell of the sheet. Length is how much of the text
    // the name took; plainRow whether its row was typed as digits only.
    static bool parseName(QStringView name,
                          int *column,
                          int *row,
                          qsizetype *length = nullptr,
                          bool *plainRow = nullptr);
    static QString cellName(int column, int row);
    // "B" for sheet column 2; empty beyond the letters.
    static QString columnName(int column);

private:
    void parseOperation(QStringView formula);
    void parseSum(QStringView formula);
    static Operand readOperand(QStringView typed, bool first, QChar op);
    static bool leavesOut(const Operand &operand);
    static Range parseRange(QStringView item);
    static bool parseStrictName(QStringView name, int *column, int *row);
    static QString termText(const Operand &operand);
    static QString rangeText(const Range &range);
    static QString operandNote(const Operand &operand);

    Kind m_kind = Kind::Reference;
    QChar m_op;
    QVarLengthArray<Operand, 8> m_operands;
    QVarLengthArray<Range, 4> m_ranges;
    qsizetype m_work = 0;
    bool m_dropsPart = false;
};
