#include "CommandTarget.h"

bool CommandTarget::handleCommand(const QString &name, int index)
{
    const auto handler = m_handlers.constFind(name.toLower());
    if (handler == m_handlers.constEnd())
        return false;
    return (*handler)(index);
}

void CommandTarget::enableMenuItems(MenuModel &) { }

bool CommandTarget::servesCommand(const QString &name) const
{
    return m_handlers.contains(name.toLower());
}

void CommandTarget::addHandler(const QString &name, std::function<bool()> handler)
{
    m_handlers.insert(name.toLower(), [handler](int) { return handler(); });
}

void CommandTarget::addArrayHandler(const QString &name, std::function<bool(int)> handler)
{
    m_handlers.insert(name.toLower(), std::move(handler));
}
