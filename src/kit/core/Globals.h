#pragma once

#include <QString>

class Globals
{
public:
    // The answer of the most recently closed modal dialog. Never reset before
    // a dialog is shown; compared without regard to case.
    static QString dialogResult;

    // Whether the last dialog closed with this answer, ignoring case.
    static bool answerIs(QLatin1StringView answer);
};
