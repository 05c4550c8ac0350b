/*
 * Offers a command to the targets in chain order until one returns true, and sets the menu's
 * enabled state afresh from what the targets enable.
 */
#include "CommandRouter.h"

#include "CommandTarget.h"
#include "MenuModel.h"

bool CommandRouter::dispatch(const QList<CommandTarget *> &chain, const QString &name, int index)
{
    for (CommandTarget *target : chain) {
        if (target && target->handleCommand(name, index))
            return true;
    }
    return false;
}

void CommandRouter::refresh(MenuModel &menu, const QList<CommandTarget *> &chain)
{
    // Clearing first drops items left from an earlier chain.
    menu.disableAll();
    menu.setEnabled(QStringLiteral("FileQuit"));
    for (CommandTarget *target : chain) {
        if (target)
            target->enableMenuItems(menu);
    }
}
