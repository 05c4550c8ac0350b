/*
 * Sets up an app in a temporary folder with two budget windows, one filled with formulas that
 * build on each other and one with plain numbers. Those numbers come from a table worked out here
 * without the sheet, which also serves to verify what the formula window shows. Benchmarks repaint
 * either window inside their timing and run that check outside it.
 */
#include "BudgetBench.h"

#include "app/App.h"
#include "app/MainFrame.h"
#include "budget/core/BudgetSheet.h"
#include "budget/core/NumberText.h"
#include "budget/spreadSheetWind.h"
#include "grid/spreadSheet.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "platform/QtDesktop.h"

#include <QApplication>
#include <QScrollBar>
#include <cstdio>

BudgetBench::BudgetBench()
    : m_desktop(std::make_unique<QtDesktop>())
    , m_app(std::make_unique<App>(*m_desktop, ContentFolders(m_folder.path())))
{
    // Room for the two windows side by side: a covered window paints nothing.
    m_app->mainFrame()->resize(1400, 900);
    m_app->mainFrame()->show();
    m_chain = newBudget();
    fillChain(m_chain);
    m_numbers = newBudget();
    fillNumbers(m_numbers);
    m_chain->moveTo(0, 0);
    m_numbers->moveTo(640, 0);
    // Handles the moves and pending paints now, so that they do not fall into the first timed
    // repaint.
    QApplication::processEvents();
}

// Defined here because the header only forward-declares App and QtDesktop, and unique_ptr needs
// the full types to delete them. Members go in reverse order: the app, then the desktop it was
// given, then the folder.
BudgetBench::~BudgetBench() = default;

spreadSheetWind *BudgetBench::newBudget()
{
    spreadSheetWind *budget = m_app->budgets().newBudget();
    budget->showWindow();
    // The worst place for the chain: its last rows reach back the furthest.
    budget->scrollBar1()->setValue(budget->scrollBar1()->maximum());
    QApplication::processEvents();
    return budget;
}

// Row 0 and column 0 of the table stay zero, so edge cells need no case of their own: B1 = 0 + 1 =
// 1, B2 = 1 + 1 = 2, and F80 comes to 30,872,016. The indexes are not range-checked.
double BudgetBench::chainValue(int column, int row)
{
    static double values[BudgetSheet::columnCount + 1][BudgetSheet::rowCount + 1] = {};
    for (int r = 1; r <= BudgetSheet::rowCount; ++r) {
        for (int c = 1; c <= BudgetSheet::columnCount; ++c)
            values[c][r] = (r == 1 && c == 1) ? 1 : values[c][r - 1] + values[c - 1][r];
    }
    return values[column][row];
}

QString BudgetBench::chainFormula(int column, int row)
{
    if (row == 1 && column == 1)
        return QStringLiteral("1");
    // Edge cells have one neighbour, so their formula is a single reference: B1 and A2 are both
    // =A1, while B2 is =B1+A2.
    if (row == 1)
        return QStringLiteral("=") + BudgetSheet::cellName(column - 1, 1);
    if (column == 1)
        return QStringLiteral("=") + BudgetSheet::cellName(1, row - 1);
    return QStringLiteral("=%1+%2").arg(BudgetSheet::cellName(column, row - 1),
                                        BudgetSheet::cellName(column - 1, row));
}

void BudgetBench::fillChain(spreadSheetWind *budget)
{
    for (int row = 1; row <= BudgetSheet::rowCount; ++row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column)
            budget->sheet().setText(column, row, chainFormula(column, row));
    }
}

void BudgetBench::fillNumbers(spreadSheetWind *budget)
{
    for (int row = 1; row <= BudgetSheet::rowCount; ++row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column)
            budget->sheet().setText(column, row, NumberText::write(chainValue(column, row)));
    }
}

void BudgetBench::repaint(spreadSheetWind *budget)
{
    // repaint() paints before it returns; update() would leave the work to the event loop, outside
    // the caller's timing.
    budget->canvas1()->repaint();
    budget->canvas2()->repaint();
}

bool BudgetBench::showsChainValues(spreadSheetWind *budget, std::string *wrong)
{
    if (budget->canvas2()->visibleRegion().isEmpty()) {
        *wrong = "the window is covered, so nothing would be painted";
        return false;
    }
    const int first = budget->canvas1()->scrollY() + 1;
    for (int row = first; row < first + 24; ++row) {
        for (int column = 1; column <= BudgetSheet::columnCount; ++column) {
            // Column A has a grid to itself, so F is column 5 of the second grid. With scrollY()
            // at 56, sheet row 57 is row 1 in both.
            spreadSheet *grid = column == 1 ? budget->canvas1() : budget->canvas2();
            const QString shown = grid->shownText(column == 1 ? 1 : column - 1, row - first + 1);
            if (shown != NumberText::writeAmount(chainValue(column, row))) {
                *wrong = BudgetSheet::cellName(column, row).toStdString() + " shows "
                    + shown.toStdString();
                return false;
            }
        }
    }
    return true;
}
