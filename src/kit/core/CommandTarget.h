#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MenuModel;

// Anything that serves menu commands: a focused control, a window or the
// application object. Handlers are found by name, ignoring case.
class CommandTarget
{
public:
    virtual ~CommandTarget() = default;

    // Runs the handler of that name; false when there is none or it declined.
    virtual bool handleCommand(const QString &name, int index);
    virtual void enableMenuItems(MenuModel &menu);

    bool servesCommand(const QString &name) const;
    // The names of the registered handlers, in lower case.
    QStringList commandNames() const;

protected:
    void addHandler(const QString &name, std::function<bool()> handler);
    void addArrayHandler(const QString &name, std::function<bool(int)> handler);

private:
    struct Handler
    {
        QString name;
        std::function<bool()> plain;
        std::function<bool(int)> indexed;
    };

    // Sorted by name. Every window and text field has a few handlers of its
    // own: a hash for each of them took a kilobyte or more.
    QList<Handler>::const_iterator find(const QString &lowerName) const;
    void add(Handler handler);

    QList<Handler> m_handlers;
};
