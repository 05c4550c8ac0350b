#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A copy of bytes given a piece at a time, in which every line end (CR LF,
// or CR or LF alone) is CR LF and the last line ends with one too; nothing
// else changes. A CR LF split between two pieces is still one line end.
class CrLfCopy
{
public:
    // Room for a source of about that many bytes.
    void reserve(qsizetype sourceSize);
    void add(QByteArrayView piece);
    // The copy, its last line closed.
    QByteArray finish();

private:
    char *room(qsizetype pieceSize);

    QByteArray m_copy;
    qsizetype m_used = 0;
    bool m_afterCr = false;
    bool m_lineOpen = true;
};
