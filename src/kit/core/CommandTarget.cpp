/*
 * Keeps a target's handlers in one list sorted by lower-case name and finds them by binary search.
 * Registration and lookup both lower the name first, which is what makes commands ignore case. The
 * handler's own result goes back to the caller, so a handler can decline.
 */
#include "CommandTarget.h"

#include <algorithm>

bool CommandTarget::handleCommand(const QString &name, int index)
{
    const auto handler = find(name.toLower());
    if (handler == m_handlers.cend())
        return false;
    // A Handler carries one of the two functions, and a plain one never sees the index.
    return handler->plain ? handler->plain() : handler->indexed(index);
}

void CommandTarget::enableMenuItems(MenuModel &) { }

bool CommandTarget::servesCommand(const QString &name) const
{
    return find(name.toLower()) != m_handlers.cend();
}

QStringList CommandTarget::commandNames() const
{
    QStringList names;
    names.reserve(m_handlers.size());
    for (const Handler &handler : m_handlers)
        names.append(handler.name);
    return names;
}

void CommandTarget::addHandler(const QString &name, std::function<bool()> handler)
{
    add({ name.toLower(), std::move(handler), {} });
}

void CommandTarget::addArrayHandler(const QString &name, std::function<bool(int)> handler)
{
    add({ name.toLower(), {}, std::move(handler) });
}

QList<CommandTarget::Handler>::const_iterator CommandTarget::find(const QString &lowerName) const
{
    // The search yields the first name not below the one sought, so equality is checked
    // afterwards: with "cut" and "paste" held, "copy" lands on "cut".
    const auto at = std::lower_bound(
        m_handlers.cbegin(),
        m_handlers.cend(),
        lowerName,
        [](const Handler &handler, const QString &name) { return handler.name < name; });
    return at != m_handlers.cend() && at->name == lowerName ? at : m_handlers.cend();
}

void CommandTarget::add(Handler handler)
{
    // A second handler of the same name takes the first one's place.
    const auto at = std::lower_bound(
        m_handlers.begin(),
        m_handlers.end(),
        handler.name,
        [](const Handler &held, const QString &name) { return held.name < name; });
    if (at != m_handlers.end() && at->name == handler.name)
        *at = std::move(handler);
    else
        m_handlers.insert(at, std::move(handler));
}
