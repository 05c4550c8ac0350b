/*
 * Sets up the frame around an MDI area and turns an attempt to close it into closeRequested(). The
 * close is refused until allowClose() has been called, so that must come before the final close.
 */
#include "MainFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

MainFrame::MainFrame(QWidget *parent)
    : QMainWindow(parent)
    , m_mdi(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Tessaly"));
    setAccessibleName(QStringLiteral("Tessaly"));
    m_mdi->setAccessibleName(QStringLiteral("Documents"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    resize(1024, 768);
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    if (m_quitting) {
        event->accept();
        return;
    }
    // Closing the frame is quitting: the windows are asked first.
    event->ignore();
    Q_EMIT closeRequested();
}
