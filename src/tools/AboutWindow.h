#pragma once

#include "kit/Window.h"

#include <QDialog>
#include <QPointer>

class AboutCanvas;
class QTimer;

// The About box, which also serves as the start-up splash: the picture, the
// name, the version, the credits and a notice. A click on the picture or any
// key closes it; at start-up its timer closes it after two seconds.
class AboutWindow : public Window
{
    Q_OBJECT

public:
    explicit AboutWindow(const WindowContext &context);
    ~AboutWindow() override;

    // The modal frame the window sits in; what the desktop runs modally.
    QDialog *dialog() const { return m_dialog; }
    QTimer *splashTimer() const { return m_splashTimer; }
    AboutCanvas *canvas(int number) const;

    void opened() override;
    void closed() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    AboutCanvas *addCanvas(int number, QRect geometry);
    AboutCanvas *addLine(int number, QRect geometry, const QString &text);

    QPointer<QDialog> m_dialog;
    bool m_insideDialog = false;
    QTimer *m_splashTimer;
    QList<AboutCanvas *> m_canvases;
};
