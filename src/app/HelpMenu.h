#pragma once

#include "content/StaticTextWin.h"
#include "kit/ImplicitInstance.h"
#include "kit/core/CommandTarget.h"

struct WindowContext;

// The Help menu's two read-only windows: the walk through a first proposal,
// the README's own text built into the program, and the keyboard shortcuts,
// read from the menu table. The About item is the application's.
class HelpMenu : public CommandTarget
{
public:
    explicit HelpMenu(const WindowContext &context);

    void enableMenuItems(MenuModel &menu) override;

    // The walk as the README tells it, in Markdown.
    static QString firstProposalText();
    // The shortcuts, one a line, with the keys that are no menu item's.
    static QString shortcutsText();

    StaticTextWin *existingFirstProposal() const { return m_firstProposal.existing(); }
    StaticTextWin *existingShortcuts() const { return m_shortcuts.existing(); }

private:
    StaticTextWin *makeWindow(const QString &title);
    static void show(StaticTextWin *window);

    const WindowContext &m_context;
    ImplicitInstance<StaticTextWin> m_firstProposal;
    ImplicitInstance<StaticTextWin> m_shortcuts;
};
