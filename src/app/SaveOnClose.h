#pragma once

#include <QString>
#include <functional>

class EditFieldPlus;
class Window;

// Writes a window's editable text into its file whenever the window closes,
// without asking. When the write fails the user is told and the window stays
// open once, so the text can still be copied; closing it again gives it up.
class SaveOnClose
{
public:
    using Target = std::function<QString()>;

    SaveOnClose(Window &window, EditFieldPlus &field, Target target);

    // The window's CancelClose and Close events; true keeps the window open.
    bool cancelClose();
    void closed();

private:
    bool write(QString *error);
    void report(const QString &error, bool staysOpen);

    Window &m_window;
    EditFieldPlus &m_field;
    Target m_target;
    QString m_path;
    bool m_pathKnown = false;
    QString m_written;
    bool m_hasWritten = false;
    bool m_warned = false;
    bool m_givenUp = false;
};
