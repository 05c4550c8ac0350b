/*
 * Turns changes into recovery copies through a single-shot timer: changed() starts it, and
 * keepNow() takes a snapshot and writes it, or calls discard() when there is nothing to keep. The
 * copies go under one name per keeper, so a later one takes the place of the former.
 */
#include "RecoveryKeeper.h"

#include "Window.h"
#include "WindowContext.h"
#include "kit/core/RecoveryFolder.h"
#include "platform/Desktop.h"

namespace {

// In milliseconds and shared by all keepers; a timer already running keeps the time it was started
// with.
int recoveryInterval = 5000;

} // namespace

RecoveryKeeper::RecoveryKeeper(Window &window, Snapshot snapshot)
    : m_window(window)
    , m_snapshot(std::move(snapshot))
    , m_name(RecoveryFolder::newName())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
}

RecoveryKeeper::~RecoveryKeeper() = default;

int RecoveryKeeper::interval()
{
    return recoveryInterval;
}

void RecoveryKeeper::setInterval(int milliseconds)
{
    recoveryInterval = milliseconds;
}

void RecoveryKeeper::changed()
{
    // Changes while the timer runs go into the copy it writes.
    if (!m_timer.isActive())
        m_timer.start(recoveryInterval);
}

void RecoveryKeeper::keepNow()
{
    m_timer.stop();
    RecoveryFolder &folder = m_window.context().recovery;
    const std::optional<RecoveryCopy> copy = m_snapshot();
    if (!copy) {
        discard();
        return;
    }
    QString error;
    const bool failed = !folder.write(m_name, *copy, &error);
    if (!failed)
        m_written = true;
    // The folder hears of successes too, and decides whether this failure is told.
    if (folder.shouldTell(failed)) {
        m_window.context().desktop.message(
            m_window.frame(),
            QStringLiteral("Tessaly cannot keep a recovery copy of \u201C%1\u201D, so a crash "
                           "would lose what is not saved. %2")
                .arg(copy->title, error));
    }
}

void RecoveryKeeper::discard()
{
    m_timer.stop();
    // m_written stays set when a later write fails, so the earlier copy is still removed.
    if (!m_written)
        return;
    m_window.context().recovery.remove(m_name);
    m_written = false;
}
