#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the toolkit's PDF writer leaves out, added with Debian's qpdf: the
// outline (bookmarks) a reviewer jumps through the parts with, and the author
// among the document's properties.
class PdfOutline
{
public:
    struct Entry
    {
        QString title;
        int page = 1; // from 1
        double top = 0; // points from the page's bottom edge, as PDF counts
    };

    // Rewrites the file's bytes; false, with the reason, when they cannot be read.
    static bool
    finish(QByteArray *pdf, const QList<Entry> &entries, const QString &author, QString *error);
};
