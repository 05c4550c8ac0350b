#pragma once

#include "TextFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a window holding unsaved text leaves behind, so that a crash loses
// nothing: the text and all that is needed to open it again as it was.
struct RecoveryCopy
{
    enum class Kind { Document, Budget, Worksheet, Notes, WorkGroup };

    Kind kind = Kind::Document;
    QString title;
    QString file; // the user's file it stands for; empty while untitled
    QString paletteFile;
    QString folder; // a worksheet's folder inside "Data Files"
    TextFormat format;
    int limitCount = 0;
    bool limitInCharacters = false;
    QDateTime time;
    QString text; // CR LF line ends, kept bytes included

    // A copy of a window's text taken now.
    static RecoveryCopy taken(Kind kind, const QString &title, const QString &text);

    QByteArray toBytes() const;
    // The same into a buffer, which keeps its room for the next copy.
    void toBytes(QByteArray *bytes) const;
    // False when the bytes are no recovery copy.
    static bool fromBytes(const QByteArray &bytes, RecoveryCopy *copy);

    // The first few words, for the list that offers the copy.
    QString firstWords(int count = 8) const;
};
