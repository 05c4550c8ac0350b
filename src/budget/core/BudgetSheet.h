#pragma once

#include "BudgetFormula.h"

#include <QString>
#include <QStringView>
#include <vector>

class GridModel;

// The budget's six columns over its two grids: column A is the label grid's
// only column, B to F the value grid's columns 1 to 5; rows 1 to 80. Here
// the cells are read and written by sheet position and formulas computed.
//
// The values of all cells are computed together, once after any change of
// the texts, and then looked up: a redraw costs no arithmetic.
class BudgetSheet
{
public:
    static constexpr int columnCount = 6;
    static constexpr int rowCount = 80;
    // Past this many steps (parts, and cells of ranges) a formula shows
    // complexText(): a damaged file cannot stall every change.
    static constexpr qsizetype maximumWork = 10000;

    BudgetSheet(GridModel &labels, GridModel &values);

    // Sheet column 1 to 6 (A to F) and row; outside the sheet both read as
    // empty and writes are dropped.
    QString text(int column, int row) const;
    void setText(int column, int row, const QString &text);
    QString style(int column, int row) const;
    void setStyle(int column, int row, const QString &record);
    // Every text and style record emptied.
    void clear();

    // The highest row with any non-empty text; 0 for a sheet without text.
    int lastRow() const;
    // Whether a cell of the rows first to last holds a formula.
    bool hasFormula(int firstRow, int lastRow) const;

    static bool isFormula(QStringView text) { return text.startsWith(QLatin1Char('=')); }
    // "B12" for sheet column 2, row 12.
    static QString cellName(int column, int row);
    static QString columnName(int column);

    // The value of the named cell: a formula computed from the current texts,
    // any other text read as an amount.
    double getCellVal(const QString &name) const;
    // What a cell shows instead of its text: the value of a formula, empty
    // for any other text.
    QString displayText(int column, int row, const QString &text) const;
    // A formula cell whose value the user should check: the rules left out
    // part of what was typed, or it gives no number.
    bool needsCheck(int column, int row) const;
    // The cell's name and text and, for a formula, how the rules read it,
    // what they left out and which cell an error it shows came from.
    QString formulaLine(int column, int row) const;

    // Shown for a formula that depends on itself, directly or through others.
    static QString cycleText() { return QStringLiteral("#CYCLE!"); }
    // Shown for a result that is no number: division by zero, overflow.
    static QString divisionByZeroText() { return QStringLiteral("#DIV/0!"); }
    static QString overflowText() { return QStringLiteral("#NUM!"); }
    // Shown for a formula past maximumWork, and for those that use it.
    static QString complexText() { return QStringLiteral("#COMPLEX!"); }

private:
    enum class Error : unsigned char { None, Cycle, DivisionByZero, Overflow, Complex };
    enum class State : unsigned char { Unknown, Pending, Done };
    struct Result
    {
        double value = 0;
        Error error = Error::None;
        // The cell the error arose in; the cell itself unless it was read.
        int errorColumn = 0;
        int errorRow = 0;
        bool dropsPart = false;
        // Typed with a dollar sign, or reads a cell that was.
        bool dollar = false;
        State state = State::Unknown;
        QString shown;
    };

    static bool inSheet(int column, int row);
    static int indexOf(int column, int row) { return row * (columnCount + 1) + column; }
    GridModel &gridOf(int column) const { return column == 1 ? m_labels : m_values; }
    static int gridColumn(int column) { return column == 1 ? 1 : column - 1; }

    // Brings every value up to date with the texts.
    void refresh() const;
    const Result &evaluate(int column, int row) const;
    void computeOperation(BudgetFormula::Parts &parts, Result &result) const;
    void computeSum(const BudgetFormula &formula, Result &result) const;
    static void settle(double value, bool dividesByZero, Result &result);
    // A cell's value as a formula reads it; the first error read is kept.
    double readCell(int column, int row, Result &reader) const;
    double operandValue(const BudgetFormula::Operand &operand, Result &reader) const;
    double sumValue(const BudgetFormula &formula, Result &reader) const;
    static QString errorText(Error error);

    GridModel &m_labels;
    GridModel &m_values;
    mutable std::vector<Result> m_results;
    mutable bool m_fresh = false;
    mutable quint64 m_labelsRevision = 0;
    mutable quint64 m_valuesRevision = 0;
};
