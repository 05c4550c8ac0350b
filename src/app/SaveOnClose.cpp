/*
 * Saves a field's text in two steps of closing: cancelClose() may hold the window open once after
 * a failed write, and closed() then writes what is still unsaved. The flags carry the outcome from
 * one to the other.
 */
#include "SaveOnClose.h"

#include "App.h"
#include "EditFieldPlus.h"
#include "Window.h"
#include "app/core/TextFile.h"
#include "platform/Desktop.h"

SaveOnClose::SaveOnClose(Window &window, EditFieldPlus &field, Target target)
    : m_window(window)
    , m_field(field)
    , m_target(std::move(target))
{
}

bool SaveOnClose::write(QString *error)
{
    // The target is asked once and its answer kept, so a retry goes to the same path.
    if (!m_pathKnown) {
        m_path = m_target();
        m_pathKnown = true;
    }
    if (m_path.isEmpty())
        return true; // nothing to write to: the program folder is gone
    const QString text = m_field.modelText();
    if (!TextFile::write(m_path, text, error))
        return false;
    m_written = text;
    m_hasWritten = true;
    return true;
}

void SaveOnClose::report(const QString &error, bool staysOpen)
{
    QString text = error;
    if (staysOpen)
        text += QStringLiteral("\nThe window stays open so that you can copy the text; closing it "
                               "again discards the changes.");
    m_window.app().desktop().message(m_window.frame(), text);
}

bool SaveOnClose::cancelClose()
{
    QString error;
    if (write(&error))
        return false;
    if (m_warned) {
        m_givenUp = true;
        return false;
    }
    m_warned = true;
    report(error, true);
    return true;
}

void SaveOnClose::closed()
{
    // Text edited after the write in cancelClose() differs from m_written and is written again
    // here.
    if (m_givenUp || (m_hasWritten && m_field.modelText() == m_written))
        return;
    QString error;
    if (!write(&error))
        report(error, false);
}
