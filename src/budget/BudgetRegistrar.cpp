/*
 * Ties the budget and work group windows to the rest of the program: it makes them through the
 * window manager, answers their two menu commands and gives the documents a way to open budget
 * files. The command's budget window and the work group window are each kept as an instance with a
 * factory set in the constructor, while every budget opened from a file gets a new window.
 */
#include "BudgetRegistrar.h"

#include "BudgetPrinter.h"
#include "documents/DocumentsRegistrar.h"
#include "documents/ProposalAssembler.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/MenuModel.h"
#include "spreadSheetWind.h"
#include "workgroupWind.h"

BudgetRegistrar::BudgetRegistrar(const WindowContext &context, DocumentsRegistrar &documents)
    : m_context(context)
    , m_budgetSpreadsheet([this] { return newBudget(); })
    , m_workGroup([this] { return m_context.windows.adoptNew<workgroupWind>(m_context); })
{
    // The opener holds this registrar's address, so it must not be called after the registrar is
    // gone.
    documents.setBudgetOpener(
        [this](const QString &path, const TextCoding::Decoded &decoded, bool fromPalette) {
            spreadSheetWind *budget = newBudget();
            budget->loadFile(path, decoded.text, fromPalette);
            budget->setTextFormat(decoded.format);
            budget->fileWatch().remember(path, decoded.bytes);
            // Shown last, when the text, its format and the file's bytes are all in place.
            budget->showWindow();
            return budget;
        });
    // Set on the class and not on an object, so one writer serves the whole program.
    ProposalAssembler::setBudgetWriter(&BudgetPrinter::insertFileRows);

    addHandler(QStringLiteral("BudgetSpreadsheet"), [this] {
        budgetSpreadsheet()->showWindow();
        return true;
    });
    addHandler(QStringLiteral("WorkGroupCollaborators"), [this] {
        showWorkGroup();
        return true;
    });
}

void BudgetRegistrar::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("BudgetSpreadsheet"));
    menu.setEnabled(QStringLiteral("WorkGroupCollaborators"));
}

spreadSheetWind *BudgetRegistrar::budgetSpreadsheet()
{
    return m_budgetSpreadsheet.get();
}

spreadSheetWind *BudgetRegistrar::existingBudgetSpreadsheet() const
{
    return m_budgetSpreadsheet.existing();
}

spreadSheetWind *BudgetRegistrar::newBudget()
{
    return m_context.windows.adoptNew<spreadSheetWind>(m_context);
}

workgroupWind *BudgetRegistrar::workGroup()
{
    return m_workGroup.get();
}

workgroupWind *BudgetRegistrar::existingWorkGroup() const
{
    return m_workGroup.existing();
}

void BudgetRegistrar::showWorkGroup()
{
    workgroupWind *window = workGroup();
    // A file that could not be read stays as it is: no window to write it.
    if (!window->isLoaded())
        window->requestClose();
    else
        window->showWindow();
}
