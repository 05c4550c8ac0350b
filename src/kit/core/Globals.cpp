/*
 * Holds one program-wide dialog answer, empty until something assigns it.
 */
#include "Globals.h"

QString Globals::dialogResult;

bool Globals::answerIs(QLatin1StringView answer)
{
    return dialogResult.compare(answer, Qt::CaseInsensitive) == 0;
}
