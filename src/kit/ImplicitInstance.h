#pragma once

#include "Window.h"

#include <QPointer>
#include <functional>

// A window class used as one implicit instance: created on first use,
// discarded when it closes, created afresh on the next use.
template<class W> class ImplicitInstance
{
public:
    using Factory = std::function<W *()>;

    explicit ImplicitInstance(Factory factory)
        : m_factory(std::move(factory))
    {
    }

    W *get()
    {
        if (!m_window) {
            m_window = m_factory();
            QObject::connect(
                m_window, &Window::windowClosed, m_window, [this] { m_window = nullptr; });
        }
        return m_window;
    }

    W *existing() const { return m_window; }

private:
    Factory m_factory;
    QPointer<W> m_window;
};
