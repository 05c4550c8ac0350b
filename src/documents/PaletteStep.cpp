/*
 * Puts a window's text on the palette: asks, turns the answer into an entry path, writes it and
 * links the window to it. afterSave() and saveToPalette() both lead to write(), which guards an
 * entry changed by another program. m_file names the linked entry, empty for none, and m_stamp its
 * file state after the last write here. Dialogs answer through Globals::dialogResult, so an answer
 * has to be read before the next dialog opens.
 */
#include "PaletteStep.h"

#include "PaletteService.h"
#include "ProposalDesk.h"
#include "documents/DocumentServices.h"
#include "documents/core/LimitStore.h"
#include "kit/ChangedFileQuestion.h"
#include "kit/Window.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/FolderEntry.h"
#include "kit/core/Globals.h"
#include "kit/core/UserSettings.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>

// The context is kept by reference and has to outlive this object. The writer is called without a
// check, so it must not be empty.
PaletteStep::PaletteStep(const WindowContext &context, Writer write)
    : m_context(context)
    , m_write(std::move(write))
{
}

PaletteStep::Result PaletteStep::afterSave(const QString &documentFile,
                                           const QString &title,
                                           bool askName,
                                           bool refresh)
{
    PaletteService &palette = m_context.palette;
    if (!palette.isOpen() || m_file == documentFile)
        return NothingWritten; // a palette document, or no file at all
    Result result = NothingWritten;
    if (m_file.isEmpty()) {
        palette.showSaveToPaletteDialog();
        if (Globals::answerIs(QLatin1String("saveToPalette"))) {
            QString entry;
            if (!askName)
                entry = entryFor(title);
            else if (!this->askName(title, &entry))
                return NothingWritten;
            result = writeAndLink(entry);
        }
    } else {
        result = write(m_file);
    }
    if (refresh)
        palette.updatePalette();
    return result;
}

PaletteStep::Result PaletteStep::saveToPalette(const QString &title, bool renameLinked)
{
    PaletteService &palette = m_context.palette;
    if (!palette.isOpen())
        return NothingWritten;
    Result result = NothingWritten;
    if (!m_file.isEmpty() && !renameLinked) {
        result = write(m_file);
    } else {
        // A linked window offers its entry's name; another name renames it.
        const QString old = m_file;
        const QString suggested = old.isEmpty() ? title : QFileInfo(old).fileName();
        QString entry;
        if (!askName(suggested, &entry))
            return NothingWritten;
        // The old path had to be copied first, since this call can change m_file. Typing the
        // linked entry's own name skips the move below, which would delete the file just written.
        result = writeAndLink(entry);
        // Put on another proposal's palette, the old entry stays with its own.
        if (result == Written && !old.isEmpty() && m_file != old
            && QFileInfo(old).dir() == QFileInfo(m_file).dir())
            moveEntry(old, m_file);
    }
    palette.updatePalette();
    return result;
}

bool PaletteStep::askName(const QString &suggested, QString *entry)
{
    m_context.palette.showPaletteNameWind(suggested);
    // An answer of "1Summary" gives the name "Summary"; an empty answer counts as cancelled, like
    // "0".
    const QString answer = Globals::dialogResult;
    if (answer.isEmpty() || answer.startsWith(QLatin1Char('0')))
        return false;
    *entry = entryFor(answer.mid(1));
    return true;
}

QString PaletteStep::entryFor(const QString &name)
{
    // Our own entry is rewritten without the replace question.
    if (!m_file.isEmpty() && QFileInfo(m_file).fileName() == name)
        return m_file;
    return m_context.palette.getPaletteFolderItem(name);
}

PaletteStep::Result PaletteStep::writeAndLink(const QString &entry)
{
    // An empty entry: the name was refused or the user kept the old entry.
    const Result result = entry.isEmpty() ? NothingWritten : write(entry);
    // The link moves only after a successful write, so a failure leaves the window on its former
    // entry.
    if (result == Written && m_file != entry) {
        m_file = entry;
        copyLimit(entry);
    }
    return result;
}

void PaletteStep::copyLimit(const QString &entry)
{
    // Calling an empty std::function would throw, so a window without a limit source gets the
    // default DocumentLimit.
    const DocumentLimit limit = m_limit ? m_limit() : DocumentLimit();
    LimitStore store(UserSettings::fileName());
    QString error;
    if (store.limitFor(entry) != limit && !store.setLimit(entry, limit, &error))
        m_context.desktop.message(m_context.windows.dialogParent(), error);
}

void PaletteStep::moveEntry(const QString &from, const QString &to)
{
    const QFileInfo old(from);
    QString error;
    // The file may be gone already, which is no error. After a failed removal the user is told,
    // and the limit, final mark and windows still follow the new name.
    if (old.exists() && !FolderEntry::remove(old.path(), old.fileName(), &error))
        m_context.desktop.message(
            m_context.windows.dialogParent(),
            QStringLiteral("The palette entry %1 The new one, \u201C%2\u201D, "
                           "holds the text.")
                .arg(error, QFileInfo(to).fileName()));
    LimitStore(UserSettings::fileName()).setLimit(from, {});
    ProposalDesk *desk = m_context.documents.proposals();
    // Final marks go by file name alone, so the folder is compared too: the same name on another
    // proposal's palette is a different entry.
    if (QDir(old.path()) == QDir(desk->paletteFolder())
        && desk->details().isFinal(old.fileName())) {
        ProposalDetails details = desk->details();
        details.renamePart(old.fileName(), QFileInfo(to).fileName());
        desk->setDetails(details);
    }
    for (Window *window : m_context.windows.windows())
        window->entryRenamed(from, to);
}

PaletteStep::Result PaletteStep::write(const QString &entry)
{
    // An entry another program changed since this window wrote it is written
    // over only when the user says so; Save As... names another entry.
    if (entry == m_file && m_stamp.isSet && m_stamp.compare(entry) == FileStamp::Change::Changed) {
        ChangedFileQuestion question(ChangedFileQuestion::BeforeSave,
                                     QFileInfo(entry).fileName(),
                                     m_context.windows.dialogParent());
        m_context.desktop.runModal(&question);
        if (Globals::answerIs(QLatin1String("saveAs"))) {
            QString other;
            // Typing the same name ends here. Another name differs from m_file, so the nested
            // write() does not ask this question again; an empty path is turned down by
            // writeAndLink().
            if (!askName(QFileInfo(entry).fileName(), &other) || other == m_file)
                return NothingWritten;
            return writeAndLink(other);
        }
        if (!Globals::answerIs(QLatin1String("overwrite")))
            return NothingWritten;
    }
    if (!m_write(entry))
        return WriteFailed;
    // Read after the write, or the next save would take our own change for another program's.
    m_stamp = FileStamp::read(entry);
    return Written;
}

// The stamp is kept, unlike in link(), so a renamed entry is still checked for outside changes.
// The return value speaks of documentFile alone.
bool PaletteStep::followRename(const QString &from, const QString &to, QString *documentFile)
{
    if (m_file == from)
        m_file = to;
    if (*documentFile != from)
        return false;
    *documentFile = to;
    return true;
}
