#pragma once

#include "TextFormat.h"

#include <QString>
#include <QStringView>

// Line ends of an edited text: a line the user did not touch keeps the line
// end it had in the file, and so does a line edited in place of another; a
// line typed anew takes the file's own style. Lines are matched in order
// with the lines of the file as read.
class LineEnds
{
public:
    // original: the text as read, its own line ends in it; edited: the
    // text now, with CR LF line ends.
    static QString apply(QStringView original, QStringView edited, TextFormat::LineEnd typed);

    // Past this many lines inserted and removed the middle of an edit is
    // taken as typed, so that a save never takes long.
    static constexpr int maximumEdits = 1000;
};
