/*
 * Compares a window's file on disk with a stamp kept from the last remember() or rememberOnDisk(),
 * and lets the user decide when they differ. beforeSave() guards writing, and readAgain() goes
 * through shouldReload() before it reads. None of these renews the stamp, so the caller must
 * remember the file again after a save or reload, or the same change is found once more.
 */
#include "FileWatch.h"

#include "ChangedFileQuestion.h"
#include "Window.h"
#include "WindowContext.h"
#include "kit/core/Globals.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

FileWatch::FileWatch(Window &window)
    : m_window(window)
{
}

void FileWatch::remember(const QString &path, const QByteArray &bytes)
{
    m_path = path;
    m_stamp = FileStamp::of(path, bytes);
    // Forgets the version last asked about, so that the question can come up afresh.
    m_asked = {};
}

void FileWatch::rememberOnDisk(const QString &path)
{
    m_path = path;
    m_stamp = FileStamp::read(path);
    m_asked = {};
}

FileWatch::Answer FileWatch::beforeSave(const QString &path)
{
    if (!isWatching(path) || !m_stamp.isSet)
        return Write;
    const QString name = QFileInfo(path).fileName();
    switch (m_stamp.compare(path)) {
    case FileStamp::Change::Same:
        return Write;
    // With no file there, no other program's text can be overwritten, so the user is told but not
    // asked.
    case FileStamp::Change::Gone:
        m_window.context().desktop.message(
            m_window.frame(),
            QStringLiteral("\u201C%1\u201D was deleted or moved by another program since you "
                           "opened it; it is saved anew.")
                .arg(name));
        return Write;
    case FileStamp::Change::Changed:
        break;
    }
    ChangedFileQuestion question(ChangedFileQuestion::BeforeSave, name, m_window.frame());
    m_window.context().desktop.runModal(&question);
    if (Globals::answerIs("overwrite"_L1))
        return Write;
    // Any answer but the two known words counts as Cancel, so nothing is written by default.
    return Globals::answerIs("saveAs"_L1) ? SaveAs : Cancel;
}

bool FileWatch::shouldReload(bool unsaved)
{
    if (m_path.isEmpty() || !m_stamp.isSet || m_stamp.compare(m_path) != FileStamp::Change::Changed)
        return false;
    // Read anew after the comparison: the file may have vanished in between, which isSet then
    // shows.
    const FileStamp now = FileStamp::read(m_path);
    if (!unsaved)
        return now.isSet;
    // After "keep" for one version, coming back to the window does not ask again until the file
    // differs from that version.
    if (now == m_asked)
        return false;
    // Set before the dialog runs, so a check made while it is open finds this version already
    // asked about.
    m_asked = now;
    ChangedFileQuestion question(
        ChangedFileQuestion::Reload, QFileInfo(m_path).fileName(), m_window.frame());
    m_window.context().desktop.runModal(&question);
    return Globals::answerIs("reload"_L1);
}

bool FileWatch::readAgain(const QString &path, bool unsaved, TextCoding::Decoded *decoded)
{
    // The check uses the remembered path but the read uses this one, so both must name the same
    // file.
    if (path.isEmpty() || !shouldReload(unsaved))
        return false;
    QString error;
    // False means either no reload or a failed read; only the failure shows a message.
    if (TextFile::read(path, decoded, &error))
        return true;
    m_window.context().desktop.message(m_window.frame(), error);
    return false;
}

void FileWatch::tellReloaded()
{
    m_window.context().desktop.message(
        m_window.frame(),
        QStringLiteral("\u201C%1\u201D was changed by another program and has been read again.")
            .arg(QFileInfo(m_path).fileName()));
}
