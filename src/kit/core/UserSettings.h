#pragma once

#include <QString>

// The small settings file in the user's configuration folder: what the
// program keeps beside the user's files, never inside them.
class UserSettings
{
public:
    static QString fileName();
    // The message for a settings file that could not be written.
    static QString writeFailure(const QString &fileName);
};
