#pragma once

#include "kit/ImplicitInstance.h"
#include "kit/core/CommandTarget.h"

#include <QObject>

class DocumentsRegistrar;
class spreadSheetWind;
class workgroupWind;
struct WindowContext;

// The budget feature as the program sees it: the budget window of the
// Spreadsheet... command, the work group window, their commands, and the
// budgets that files, palette entries and the assembly hand to it.
class BudgetRegistrar : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    BudgetRegistrar(const WindowContext &context, DocumentsRegistrar &documents);

    // Created empty on first use; files and palette entries open in new ones.
    spreadSheetWind *budgetSpreadsheet();
    spreadSheetWind *existingBudgetSpreadsheet() const;
    spreadSheetWind *newBudget();
    workgroupWind *workGroup();
    workgroupWind *existingWorkGroup() const;
    // Shows the work group, unless its file could not be read.
    void showWorkGroup();

    void enableMenuItems(MenuModel &menu) override;

private:
    const WindowContext &m_context;
    ImplicitInstance<spreadSheetWind> m_budgetSpreadsheet;
    ImplicitInstance<workgroupWind> m_workGroup;
};
