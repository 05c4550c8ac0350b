#pragma once

#include <QString>

// Whole-file reads and atomic writes of user text. Every failure comes back
// as a sentence that can be shown to the user as it is.
class TextFile
{
public:
    // Documents larger than this are refused rather than freezing the editor.
    static constexpr qint64 maximumSize = 64 * 1024 * 1024;

    static bool read(const QString &path, QString *text, QString *error);
    static bool readBytes(const QString &path, QByteArray *bytes, QString *error);
    static bool write(const QString &path, const QString &text, QString *error);
    static bool writeBytes(const QString &path, const QByteArray &bytes, QString *error);
};
