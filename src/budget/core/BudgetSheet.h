#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

class GridModel;

// The budget's six columns over its two grids: column A is the label grid's
// only column, B to F the value grid's columns 1 to 5; rows 1 to 80. Here
// the cells are read and written by sheet position and formulas computed.
class BudgetSheet
{
public:
    static constexpr int columnCount = 6;
    static constexpr int rowCount = 80;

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

    // The value of the named cell: a formula computed from the current texts,
    // any other text read as a number.
    double getCellVal(const QString &name) const;
    // What a cell shows instead of its text: the value of a formula, empty
    // for any other text.
    QString displayText(int column, int row, const QString &text) const;

    // Shown for a formula that depends on itself, directly or through others.
    static QString cycleText() { return QStringLiteral("#CYCLE!"); }
    // Shown for a result that is no number: division by zero, overflow.
    static QString divisionByZeroText() { return QStringLiteral("#DIV/0!"); }
    static QString overflowText() { return QStringLiteral("#NUM!"); }

private:
    // One request: each formula cell is computed once per request, and a
    // cell met again while it is still being computed is a cycle.
    struct Evaluation
    {
        QHash<int, double> known;
        QSet<int> pending;
        bool cycle = false;
        bool divisionByZero = false;
    };

    double cellValue(QStringView name, Evaluation &evaluation) const;
    double formulaValue(QStringView formula, Evaluation &evaluation) const;
    // Sheet column and row of a name; false when it names no cell.
    static bool parseName(QStringView name, int *column, int *row);
    GridModel &gridOf(int column) const { return column == 1 ? m_labels : m_values; }
    static int gridColumn(int column) { return column == 1 ? 1 : column - 1; }
    static bool inSheet(int column, int row);

    GridModel &m_labels;
    GridModel &m_values;
};
