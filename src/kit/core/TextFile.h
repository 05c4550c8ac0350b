#pragma once

#include "TextCoding.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Whole-file reads and checked writes of user text. Every failure comes back
// as a sentence that can be shown to the user as it is.
class TextFile
{
public:
    // Documents larger than this are refused rather than freezing the editor.
    static constexpr qint64 maximumSize = 64 * 1024 * 1024;

    // Only a regular file is read (no device, pipe or folder), and never
    // more than maximumSize bytes, whatever size it reports.
    static bool readBytes(const QString &path, QByteArray *bytes, QString *error);
    static bool read(const QString &path, TextCoding::Decoded *decoded, QString *error);
    static bool read(const QString &path, QString *text, QString *error);
    // As readBytes, the file handed on a piece at a time as it is read, so
    // a pass over it finds each piece still in the cache: begin gets the
    // size the file reports (at most maximumSize), take every piece, valid
    // only during the call. On failure the pieces taken are to be dropped.
    static constexpr qsizetype pieceSize = 64 * 1024;
    static bool readPieces(const QString &path,
                           const std::function<void(qint64 size)> &begin,
                           const std::function<void(QByteArrayView piece)> &take,
                           QString *error);

    // Follow for the user's own files; Refuse for the folders the program
    // keeps its entries in, where a link would lead a save out of the folder.
    enum class Links { Follow, Refuse };

    // Replaces the file only once every byte is written; in a folder where
    // no temporary file can be made, the file is written in place, but only
    // once the room for every new byte is reserved.
    static bool writeBytes(const QString &path,
                           const QByteArray &bytes,
                           QString *error,
                           Links links = Links::Follow);
    // Refused, with nothing written, when the encoding cannot hold the text.
    static bool write(const QString &path,
                      const QString &text,
                      QString *error,
                      const TextFormat &format = TextFormat(),
                      Links links = Links::Follow);

    static QString saveError(const QString &path, const QString &reason);

    // A file name's bytes and back. A name that is not UTF-8 keeps each
    // byte that is no character, shown as a replacement mark, so the file
    // is found again by its very bytes.
    static QByteArray encodeName(const QString &path);
    static QString decodeName(const QByteArray &name);
    // Whether something of that name is there, found by its bytes.
    static bool exists(const QString &path);
};
