#pragma once

#include <QList>
#include <QString>

class CommandTarget;
class MenuModel;

// The chain of command targets, front to back: the focused control, the
// frontmost window, the application object. Missing levels are null.
class CommandRouter
{
public:
    static bool dispatch(const QList<CommandTarget *> &chain, const QString &name, int index = -1);
    static void refresh(MenuModel &menu, const QList<CommandTarget *> &chain);
};
