#pragma once

#include <QString>

struct WindowContext;

// Paths inside "Data Files" for the content library: empty, after a beep,
// when the program's folder cannot be found.
class ContentFiles
{
public:
    static QString
    readPath(const WindowContext &context, const QString &folder, const QString &name);
    static QString
    writePath(const WindowContext &context, const QString &folder, const QString &name);
};
