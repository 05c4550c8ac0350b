/*
 * Turns text into bytes and writes them, with the user's consent asked for in between when
 * characters would be lost. save() reaches the disk only after encode() succeeds, so declining
 * leaves the file as it was.
 */
#include "TextSaver.h"

#include "EncodingQuestion.h"
#include "Window.h"
#include "kit/WindowContext.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/Globals.h"
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"

#include <QFileInfo>

bool TextSaver::encode(
    Window &window, const QString &path, const QString &text, TextFormat *format, QByteArray *bytes)
{
    bool complete = true;
    *bytes = TextCoding::encode(text, *format, &complete);
    if (complete)
        return true;
    EncodingQuestion question(QFileInfo(path).fileName(), window.frame());
    window.context().desktop.runModal(&question);
    if (!Globals::answerIs(QLatin1String("saveAsUtf8")))
        return false;
    // This changes the caller's format, which stays UTF-8 even if write() then fails.
    format->encoding = TextFormat::Encoding::Utf8;
    *bytes = TextCoding::encode(text, *format, &complete);
    return true;
}

bool TextSaver::write(Window &window, const QString &path, const QByteArray &bytes)
{
    QString error;
    // Links are refused for paths within the context's own folders and followed everywhere else.
    const TextFile::Links links
        = window.context().folders.holds(path) ? TextFile::Links::Refuse : TextFile::Links::Follow;
    if (TextFile::writeBytes(path, bytes, &error, links))
        return true;
    window.context().desktop.message(window.frame(), error);
    return false;
}

bool TextSaver::save(Window &window, const QString &path, const QString &text, TextFormat *format)
{
    QByteArray bytes;
    return encode(window, path, text, format, &bytes) && write(window, path, bytes);
}
