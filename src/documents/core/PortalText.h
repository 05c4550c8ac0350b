#pragma once

#include "DocumentLimit.h"

#include <QString>

// A part as a funder's online form takes it, pasted into a box with a limit:
// plain text whose line ends are one LF each, as the box counts them.
class PortalText
{
public:
    // CR LF, CR, and the paragraph and line separators of styled text, each one LF.
    static QString of(const QString &text);
    // What the copy holds against the limit: "1,480 of 1,500 characters".
    static QString report(const QString &portalText, int words, const DocumentLimit &limit);
};
