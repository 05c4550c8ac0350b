#pragma once

#include "kit/core/FileStamp.h"
#include "kit/core/TextCoding.h"

#include <QString>

class Window;

// A window's watch over its file: what the file was when last read or
// written, the question before a save writes over another program's
// change, and the reload when the window comes to the front.
class FileWatch
{
public:
    enum Answer { Write, SaveAs, Cancel };

    explicit FileWatch(Window &window);

    void remember(const QString &path, const QByteArray &bytes);
    // After a write whose bytes the window does not hold.
    void rememberOnDisk(const QString &path);
    void forget() { m_path.clear(); }
    bool isWatching(const QString &path) const { return !m_path.isEmpty() && m_path == path; }

    // Before a save writes over the file: asks when another program changed
    // it, tells when it is gone (the save writes it anew).
    Answer beforeSave(const QString &path);
    // When the window comes to the front: true when the file changed and
    // should be read again, asking first when the window holds unsaved
    // changes. Each change is asked about once.
    bool shouldReload(bool unsaved);
    // The same, then the file read into decoded; a failed read is told and
    // answers false.
    bool readAgain(const QString &path, bool unsaved, TextCoding::Decoded *decoded);
    // What the window tells the user once it has read the file again.
    void tellReloaded();

private:
    Window &m_window;
    QString m_path;
    FileStamp m_stamp;
    FileStamp m_asked;
};
