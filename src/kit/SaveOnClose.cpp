/*
 * Carries a window's text into its file as the window closes. cancelClose() tries the write first:
 * one failure keeps the window open, the next sets m_givenUp and lets it go. closed() then skips
 * the write if the text was given up or is already written. Both use write(), which settles the
 * path and calls the writer; for an edit field that is writeText(), which keeps the file's coding
 * and line ends.
 */
#include "SaveOnClose.h"

#include "EditFieldPlus.h"
#include "TextSaver.h"
#include "Window.h"
#include "kit/WindowContext.h"
#include "kit/core/LineEnds.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"

// The lambdas hold a reference to the field and the address of this object, so the field must
// outlive it and the object must not be copied or moved.
SaveOnClose::SaveOnClose(Window &window, EditFieldPlus &field, Target target)
    : SaveOnClose(
        window,
        [&field] { return field.modelText(); },
        std::move(target),
        [this](const QString &path, const QString &text, QString *error) {
            return writeText(path, text, error);
        },
        {})
{
}

SaveOnClose::SaveOnClose(
    Window &window, Source source, Target target, Writer writer, Wording wording)
    : m_window(window)
    , m_source(std::move(source))
    , m_target(std::move(target))
    , m_writer(std::move(writer))
    , m_wording(std::move(wording))
{
}

bool SaveOnClose::write(QString *error)
{
    // The target is asked until it answers without an error, and that answer then holds, even an
    // empty one. After an error the next close asks again.
    if (!m_pathKnown) {
        QString nameError;
        m_path = m_target(&nameError);
        if (m_path.isEmpty() && !nameError.isEmpty()) {
            *error = nameError;
            return false;
        }
        m_pathKnown = true;
    }
    if (m_path.isEmpty())
        return true; // nowhere to write to
    const QString text = m_source();
    if (!m_writer(m_path, text, error))
        return false;
    // Set only after a successful write: m_written lets closed() skip a second one, and m_baseline
    // makes isUnsaved() false.
    m_written = text;
    m_hasWritten = true;
    m_baseline = text;
    return true;
}

void SaveOnClose::keepCoding(const TextCoding::Decoded &decoded, const QString &shownText)
{
    m_format = decoded.format;
    m_loadedText = shownText;
    m_loadedBytes = decoded.bytes;
    m_originalText = decoded.text;
    m_baseline = shownText;
}

bool SaveOnClose::writeText(const QString &path, const QString &text, QString *error)
{
    // An unchanged text goes back byte for byte; untouched lines keep their
    // line ends, typed ones take the file's.
    QByteArray bytes = m_loadedBytes;
    QString lines = m_originalText;
    // Null bytes mean that no file was read or written yet, so even an unchanged text has to be
    // encoded.
    if (m_loadedBytes.isNull() || text != m_loadedText) {
        lines = LineEnds::apply(m_originalText, text, m_format.lineEnd);
        if (!TextSaver::encode(m_window, path, lines, &m_format, &bytes)) {
            *error = TextFile::saveError(
                path, QStringLiteral("Windows-1252 cannot hold every character of the text"));
            return false;
        }
    }
    if (!TextFile::writeBytes(path, bytes, error, TextFile::Links::Refuse))
        return false;
    // From here on the file just written is the one to compare with, so a further write of the
    // same text reuses these bytes.
    m_loadedText = text;
    m_loadedBytes = bytes;
    m_originalText = lines;
    return true;
}

void SaveOnClose::report(const QString &error, bool staysOpen)
{
    QString text = m_wording.failure + error;
    if (staysOpen)
        text += QStringLiteral("\nThe window stays open so that you can copy %1; closing it "
                               "again discards the changes.")
                    .arg(m_wording.what);
    m_window.context().desktop.message(m_window.frame(), text);
}

bool SaveOnClose::cancelClose()
{
    if (m_givenUp)
        return false;
    QString error;
    if (write(&error))
        return false;
    // The second failure in a row of closes: the user has been warned, so the window may close
    // without its text.
    if (m_warned) {
        m_givenUp = true;
        return false;
    }
    m_warned = true;
    report(error, true);
    return true;
}

bool SaveOnClose::closed()
{
    // The user chose to lose the text, so nothing is written and no message is shown again.
    if (m_givenUp)
        return false;
    // Quit asked already and nothing changed since: the file is up to date.
    if (m_hasWritten && m_source() == m_written)
        return true;
    QString error;
    if (write(&error))
        return true;
    // The window can no longer be kept open, so the message leaves out the advice to copy the
    // text.
    report(error, false);
    return false;
}
