#pragma once

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The toolkit tells of accessibility events only while its platform's
// accessibility is switched on, which a screen reader does on a desktop;
// on the offscreen platform the test switches it on through the same call.
class QPlatformAccessibility
{
public:
    void setActive(bool active);
};
class QPlatformIntegration
{
public:
    QPlatformAccessibility *accessibility() const;
};
class QGuiApplicationPrivate
{
public:
    static QPlatformIntegration *platform_integration;
};

// Records the accessibility events a screen reader would hear while it
// lives, with what the reader would ask of each one at that moment. A
// window's activation is recorded as the desktop's bridge tells it: a state
// change to active, sent as the window takes the activation event.
class AccessibleEvents : public QObject
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        int child = -1;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QString value;
        QString description;
        QAccessible::State state;
        QAccessible::State changes;
    };

    AccessibleEvents()
    {
        s_current = this;
        QAccessible::installUpdateHandler(&record);
        setReaderActive(true);
        qApp->installEventFilter(this);
    }
    ~AccessibleEvents()
    {
        setReaderActive(false);
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    void clear() { m_events.clear(); }
    const QList<Event> &events() const { return m_events; }

    QList<Event> ofType(QAccessible::Event type) const
    {
        QList<Event> found;
        for (const Event &event : m_events) {
            if (event.type == type)
                found.append(event);
        }
        return found;
    }

    // The last focus event: what a reader speaks as the focus moves.
    Event lastFocus() const
    {
        const QList<Event> focus = ofType(QAccessible::Focus);
        return focus.isEmpty() ? Event { QAccessible::Focus, nullptr } : focus.last();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowActivate && window && window->isWindow()) {
            Event seen { QAccessible::StateChanged, window };
            seen.changes.active = true;
            seen.role = QAccessible::Window;
            seen.name = window->windowTitle();
            m_events.append(seen);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void setReaderActive(bool on)
    {
        if (QPlatformIntegration *platform = QGuiApplicationPrivate::platform_integration) {
            if (QPlatformAccessibility *accessibility = platform->accessibility())
                accessibility->setActive(on);
        }
    }

    static void record(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        Event seen { event->type(), event->object(), event->child() };
        if (event->type() == QAccessible::StateChanged)
            seen.changes = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        if (QAccessibleInterface *iface = event->accessibleInterface()) {
            seen.role = iface->role();
            seen.name = iface->text(QAccessible::Name);
            seen.value = iface->text(QAccessible::Value);
            seen.description = iface->text(QAccessible::Description);
            seen.state = iface->state();
        }
        s_current->m_events.append(seen);
    }

    static inline AccessibleEvents *s_current = nullptr;
    QList<Event> m_events;
};
