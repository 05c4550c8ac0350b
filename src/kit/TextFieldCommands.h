#pragma once

#include "kit/core/CommandTarget.h"

class QWidget;

// The framework's text fields serve Undo and Redo, and Cut, Copy, Paste and
// Clear on their selection. This gives any focused text widget that part of the routing.
class TextFieldCommands : public CommandTarget
{
public:
    explicit TextFieldCommands(QWidget *field);

    static bool isTextField(const QWidget *widget);
    void enableMenuItems(MenuModel &menu) override;

private:
    bool hasSelection() const;
    bool isReadOnly() const;
    bool isPassword() const;
    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();
    bool cut();
    bool copy();
    bool paste();
    bool clear();

    QWidget *m_field;
};
