#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

class App;
class QtDesktop;
class spreadSheetWind;

// The real budget window, offscreen, filled either with the formula chain
// (A1 = 1, every other cell the one above plus its left neighbour) or with
// the chain's values typed as plain numbers, the anchor of every ratio.
class BudgetBench
{
public:
    BudgetBench();
    ~BudgetBench();

    spreadSheetWind *chain() const { return m_chain; }
    spreadSheetWind *numbers() const { return m_numbers; }
    spreadSheetWind *newBudget();

    // What the chain computes for a cell, worked out on its own here.
    static double chainValue(int column, int row);
    static QString chainFormula(int column, int row);
    static void fillChain(spreadSheetWind *budget);
    static void fillNumbers(spreadSheetWind *budget);
    // Both grids painted now, as the screen would be.
    static void repaint(spreadSheetWind *budget);
    // False, naming the cell, when a shown value is not the chain's.
    static bool showsChainValues(spreadSheetWind *budget, std::string *wrong);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QtDesktop> m_desktop;
    std::unique_ptr<App> m_app;
    spreadSheetWind *m_chain = nullptr;
    spreadSheetWind *m_numbers = nullptr;
};
