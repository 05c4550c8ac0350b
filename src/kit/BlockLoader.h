#pragma once

class QString;
class QTextCharFormat;
class QTextDocument;

// Puts a plain text into a document as QTextDocument::setPlainText() and a
// plain text field's own loading do, but builds the document's pieces and
// blocks in one pass: the framework inserts them one line at a time, which
// takes seconds for a million lines. The document ends up the same, piece for
// piece, and edits, undo and the signals a load sends are as before.
class BlockLoader
{
public:
    // Replaces the document's text with text, lines parted by LF, in format
    // (the last block break keeps the document's own). False, with the
    // document untouched, where the framework must do it: an empty text,
    // one holding another break (CR, the paragraph or frame marks), a
    // document with a block limit, or a Qt other than the one built against.
    static bool load(QTextDocument *document, const QString &text, const QTextCharFormat &format);
};
