#pragma once

#include "DocumentServices.h"
#include "kit/ImplicitInstance.h"
#include "kit/core/CommandTarget.h"

#include <QObject>
#include <functional>
#include <memory>

class FindWindow;
class ProposalDesk;
class ProposalPalette;
class TextWindow;
struct WindowContext;

// The documents feature as the program sees it: the start-up document, the
// Find dialog, the palette window and the proposals, the File commands that
// need no document, and the opening of files and palette entries.
class DocumentsRegistrar : public QObject, public CommandTarget, public DocumentServices
{
    Q_OBJECT

public:
    // Opens a budget file's text in a new budget window and shows it; the
    // budget feature gives it, the documents know no budget window.
    using BudgetOpener = std::function<Window *(
        const QString &path, const TextCoding::Decoded &decoded, bool fromPalette)>;

    // The context is only kept here: it may be built after the registrar,
    // which uses it from setUp() on.
    explicit DocumentsRegistrar(const WindowContext &context);
    ~DocumentsRegistrar() override;
    // The proposals, and the palette following the open one.
    void setUp();

    void setBudgetOpener(BudgetOpener opener) { m_openBudget = std::move(opener); }

    TextWindow *startupDocument();
    TextWindow *existingStartupDocument() const override;
    TextWindow *newDocument() override;
    TextWindow *openDocument(const QString &path, const QString &text, bool fromPalette);
    // Also tells where a byte that is no character was kept.
    void openDecoded(const QString &path,
                     const TextCoding::Decoded &decoded,
                     bool fromPalette,
                     bool asText = false) override;
    void openFile(const QString &path);
    // Files from the command line or a later start: each opens, or its open
    // window comes forward, and the program comes to the front.
    void openFiles(const QStringList &paths);
    Window *windowOnFile(const QString &path) const override;

    // The Find dialog of all documents; existingFindWindow() is null while it is closed.
    FindWindow *findWindow() override;
    FindWindow *existingFindWindow() const;
    // The implicit proposal palette, created (placed and filled) on first use.
    ProposalPalette *proposalPalette();
    ProposalPalette *existingProposalPalette() const;
    ProposalDesk *proposals() const override { return m_proposals.get(); }

    void enableMenuItems(MenuModel &menu) override;

private:
    bool fileOpen();
    bool filePageSetup();

    const WindowContext &m_context;
    std::unique_ptr<ProposalDesk> m_proposals;
    BudgetOpener m_openBudget;
    ImplicitInstance<TextWindow> m_startupDocument;
    ImplicitInstance<ProposalPalette> m_proposalPalette;
    ImplicitInstance<FindWindow> m_findWindow;
};
