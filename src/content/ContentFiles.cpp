/*
 * Puts one guard before both path lookups: the folders must exist before they are asked for a
 * path, so callers have just an empty string to test for.
 */
#include "ContentFiles.h"

#include "kit/WindowContext.h"
#include "kit/core/ContentFolders.h"
#include "platform/Desktop.h"

QString
ContentFiles::readPath(const WindowContext &context, const QString &folder, const QString &name)
{
    if (!context.folders.exists()) {
        context.desktop.beep();
        return {};
    }
    return context.folders.readPath(folder, name);
}

QString
ContentFiles::writePath(const WindowContext &context, const QString &folder, const QString &name)
{
    if (!context.folders.exists()) {
        context.desktop.beep();
        return {};
    }
    return context.folders.writePath(folder, name);
}
