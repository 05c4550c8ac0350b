#pragma once

#include "kit/core/RecoveryCopy.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class Window;

// Keeps a window's recovery copy: written a few seconds after a change, at
// most once per interval while the user types, and removed once the window
// holds nothing unsaved. A keystroke only starts the timer.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    // The window's unsaved text as a copy; none when nothing is unsaved.
    using Snapshot = std::function<std::optional<RecoveryCopy>()>;

    RecoveryKeeper(Window &window, Snapshot snapshot);
    ~RecoveryKeeper() override;

    // The time between a change and its copy, and between two copies.
    static int interval();
    static void setInterval(int milliseconds);

    void changed();
    // Writes (or removes) the copy at once.
    void keepNow();
    // The window was saved or closed: no copy is left.
    void discard();

    QString name() const { return m_name; }
    bool isPending() const { return m_timer.isActive(); }

private:
    Window &m_window;
    Snapshot m_snapshot;
    QTimer m_timer;
    QString m_name;
    bool m_written = false;
};
