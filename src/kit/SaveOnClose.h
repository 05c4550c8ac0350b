#pragma once

#include "kit/core/TextCoding.h"

#include <QString>
#include <functional>

class EditFieldPlus;
class Window;

// Writes a window's text into its file whenever the window closes, without
// asking. When the write fails the user is told and the window stays open
// once, so the text can still be copied; closing it again gives it up.
class SaveOnClose
{
public:
    // The file to write; empty with no error when there is nowhere to write,
    // empty with an error when the file cannot be named.
    using Target = std::function<QString(QString *error)>;
    using Source = std::function<QString()>;
    using Writer = std::function<bool(const QString &path, const QString &text, QString *error)>;

    struct Wording
    {
        QString failure; // stands before the system's reason; may be empty
        QString what = QStringLiteral("the text"); // what the user can still copy
    };

    SaveOnClose(Window &window, EditFieldPlus &field, Target target);
    SaveOnClose(Window &window, Source source, Target target, Writer writer, Wording wording);

    // The coding of the file the field was filled from, and the text the
    // field shows of it, for the field's writes.
    void keepCoding(const TextCoding::Decoded &decoded, const QString &shownText);
    // The text as it stands in the file, when it was not read by keepCoding.
    void setBaseline(const QString &text) { m_baseline = text; }
    // Whether the text differs from what its file holds.
    bool isUnsaved() const { return m_source() != m_baseline; }

    // The window's CancelClose and Close events; true keeps the window open.
    bool cancelClose();
    // False when the text could not be written.
    bool closed();

private:
    bool write(QString *error);
    bool writeText(const QString &path, const QString &text, QString *error);
    void report(const QString &error, bool staysOpen);

    Window &m_window;
    Source m_source;
    Target m_target;
    Writer m_writer;
    Wording m_wording;
    QString m_path;
    bool m_pathKnown = false;
    QString m_written;
    bool m_hasWritten = false;
    bool m_warned = false;
    bool m_givenUp = false;
    TextFormat m_format;
    QString m_loadedText;
    QByteArray m_loadedBytes;
    // The file's text with its own line ends, for the lines not touched.
    QString m_originalText;
    QString m_baseline;
};
