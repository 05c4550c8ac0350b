#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class Window;
class WindowManager;

// Windows of the same title ("Untitled") all read alike to a screen reader:
// each gets an accessible description with the order it was opened in and
// its first words. They are brought up to date as windows come and go and
// whenever another one comes to the front, so the one a reader turns to
// tells what it held when the user left it.
class WindowDescriptions : public QObject
{
    Q_OBJECT

public:
    explicit WindowDescriptions(WindowManager &windows, QObject *parent = nullptr);

    void update();

private:
    static void describe(Window *window, const QString &description);

    WindowManager &m_windows;
    int m_opened = 0;
    QHash<Window *, int> m_order;
};
