#pragma once

#include <QObject>

// Tells screen readers again where the keyboard is (the focused control, or
// the item of an open menu) once a window has become the active one. The
// activation is reported after the focus set into a window just opened, or
// returned to after a dialog or a menu, and readers then stand on the bare
// window, saying nothing as the user moves on.
class FocusAnnouncer : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the application; owned by parent.
    explicit FocusAnnouncer(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void announce();
};
