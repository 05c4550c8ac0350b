#include "SaveOnClose.h"

#include "EditFieldPlus.h"
#include "TextSaver.h"
#include "Window.h"
#include "kit/WindowContext.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"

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
    m_written = text;
    m_hasWritten = true;
    return true;
}

void SaveOnClose::keepCoding(const TextCoding::Decoded &decoded, const QString &shownText)
{
    m_format = decoded.format;
    m_loadedText = shownText;
    m_loadedBytes = decoded.bytes;
}

bool SaveOnClose::writeText(const QString &path, const QString &text, QString *error)
{
    // An unchanged text goes back byte for byte; typed lines take the
    // file's line end.
    QByteArray bytes = m_loadedBytes;
    if (m_loadedBytes.isNull() || text != m_loadedText) {
        const QString lines = TextCoding::withLineEnd(text, m_format.lineEnd);
        if (!TextSaver::encode(m_window, path, lines, &m_format, &bytes)) {
            *error = TextFile::saveError(
                path, QStringLiteral("Windows-1252 cannot hold every character of the text"));
            return false;
        }
    }
    return TextFile::writeBytes(path, bytes, error, TextFile::Links::Refuse);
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
    // Quit asked already and nothing changed since: the file is up to date.
    if (m_givenUp || (m_hasWritten && m_source() == m_written))
        return;
    QString error;
    if (!write(&error))
        report(error, false);
}
