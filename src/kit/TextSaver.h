#pragma once

#include "kit/core/TextFormat.h"

#include <QByteArray>
#include <QString>

class Window;

// Writes a window's text in the coding its file was read in. When that
// coding cannot hold every character the user is asked first whether to save
// as UTF-8; every failure is told, naming the file.
class TextSaver
{
public:
    // False when the user declined; format turns UTF-8 when the user agreed.
    static bool encode(Window &window,
                       const QString &path,
                       const QString &text,
                       TextFormat *format,
                       QByteArray *bytes);
    static bool write(Window &window, const QString &path, const QByteArray &bytes);
    static bool save(Window &window, const QString &path, const QString &text, TextFormat *format);
};
