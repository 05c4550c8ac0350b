/*
 * Puts the two questions of saving, where to and whether at all, through the window's desktop
 * object.
 */
#include "SaveSteps.h"

#include "SaveChanges.h"
#include "Window.h"
#include "WindowContext.h"
#include "kit/core/Globals.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>

QString SaveSteps::chooseFile(Window &window, const QString &file, const QString &name)
{
    // For example, /docs/old.txt and the name new.txt start the dialog at /docs/new.txt.
    const QString start = file.isEmpty() ? name : QFileInfo(file).dir().filePath(name);
    return window.context().desktop.saveFileName(window.frame(), start);
}

SaveSteps::Answer SaveSteps::askToSave(Window &window)
{
    window.bringToFront();
    SaveChanges dialog(window.title(), window.frame());
    window.context().desktop.runModal(&dialog);
    if (Globals::answerIs(QLatin1String("Cancel")))
        return Cancel;
    if (Globals::answerIs(QLatin1String("Save")))
        return Save;
    // Escape already counts as Cancel, so what remains is the Don't Save button.
    return DontSave;
}
