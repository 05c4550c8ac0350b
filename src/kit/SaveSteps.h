#pragma once

#include <QString>

class Window;

// What the document and the budget window share when they save, each in
// its own protocol around it: the save dialog that starts where the file
// is, and the question before a changed window closes.
class SaveSteps
{
public:
    enum Answer { Save, DontSave, Cancel };

    // The save dialog offering name, in the folder of file when the window
    // has one; empty when the user cancelled.
    static QString chooseFile(Window &window, const QString &file, const QString &name);
    // Brings the window forward and asks whether to save its changes.
    static Answer askToSave(Window &window);
};
