#pragma once

#include "documents/core/DocumentLimit.h"
#include "kit/core/FileStamp.h"

#include <QString>
#include <functional>

struct WindowContext;

// A document's or budget's link to its palette entry, and the steps both
// windows take to put themselves on the palette: ask, name, replace, write
// and refresh the list. What differs between the windows is passed in.
class PaletteStep
{
public:
    // Writes the window's contents to a file; false (the user has been told)
    // when it could not be written.
    using Writer = std::function<bool(const QString &path)>;

    enum Result { NothingWritten, Written, WriteFailed };

    PaletteStep(const WindowContext &context, Writer write);

    // The window's funder limit, which a new palette copy takes over.
    void setLimitSource(std::function<DocumentLimit()> limit) { m_limit = std::move(limit); }

    QString file() const { return m_file; }
    void link(const QString &file)
    {
        m_file = file;
        m_stamp = {};
    }
    void unlink() { link(QString()); }
    // Follows a renamed entry: the link, and the window's own file when it
    // is the entry. True when that file moved.
    bool followRename(const QString &from, const QString &to, QString *documentFile);

    // After the document file was saved: an unlinked window asks whether to
    // go on the palette (askName: Yes goes on to the naming dialog, else
    // the title is the entry's name); a linked one rewrites its entry.
    Result afterSave(const QString &documentFile, const QString &title, bool askName, bool refresh);

    // Save To Palette: the naming dialog, then the entry of the typed name.
    // A linked window skips the dialog when renameLinked is false.
    Result saveToPalette(const QString &title, bool renameLinked);

private:
    // The entry to write for the typed name; false when the user cancelled
    // the naming dialog. *entry is empty when the name was refused or the
    // user declined to replace an entry.
    bool askName(const QString &suggested, QString *entry);
    QString entryFor(const QString &name);
    Result writeAndLink(const QString &entry);
    Result write(const QString &entry);
    // A renamed entry: the old file goes now that the new one is written,
    // and its limit, final mark and open windows go with the name.
    void moveEntry(const QString &from, const QString &to);
    void copyLimit(const QString &entry);

    const WindowContext &m_context;
    Writer m_write;
    std::function<DocumentLimit()> m_limit;
    QString m_file;
    // The linked entry as this window last wrote it.
    FileStamp m_stamp;
};
