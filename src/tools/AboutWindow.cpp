#include "AboutWindow.h"

#include "AboutCanvas.h"
#include "SplashPicture.h"
#include "platform/DesignFont.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

AboutWindow::AboutWindow(const WindowContext &context)
    : Window(context, Floating)
    , m_dialog(new QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint))
    , m_splashTimer(new QTimer(this))
{
    setTitle(QStringLiteral("About Tessaly"));
    setFixedSize(240, 180);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFocusPolicy(Qt::StrongFocus);

    m_dialog->setWindowTitle(title());
    m_dialog->setAccessibleName(title());
    m_dialog->setFixedSize(size());
    m_dialog->setModal(true);
    // Closing the frame, by whatever means, closes the window inside it.
    connect(m_dialog, &QDialog::finished, this, [this] {
        close();
        if (m_dialog)
            m_dialog->deleteLater();
    });

    AboutCanvas *picture = addCanvas(1, { -8, -1, 242, 182 });
    picture->setBackdrop(&SplashPicture::draw);
    picture->setAccessibleName(QStringLiteral("Splash picture"));
    connect(picture, &AboutCanvas::mouseDown, this, &Window::requestClose);

    m_splashTimer->setObjectName(QStringLiteral("splashTimer"));
    m_splashTimer->setInterval(2000);
    m_splashTimer->setSingleShot(true);
    m_splashTimer->setTimerType(Qt::PreciseTimer);
    connect(m_splashTimer, &QTimer::timeout, this, &Window::requestClose);

    // Later canvases lie in front of earlier ones.
    AboutCanvas *name = addCanvas(7, { 101, 6, 133, 16 });
    name->setLine(QStringLiteral("Tessaly"), DesignFont::geneva(12, true), QColor(12, 12, 175));
    addLine(2, { 158, 96, 70, 14 }, QStringLiteral("Written by"));
    addLine(3, { 158, 109, 70, 14 }, QStringLiteral("the Tessaly"));
    addLine(4, { 158, 122, 70, 14 }, QStringLiteral("developers"));
    addLine(6, { 200, 148, 28, 14 }, QStringLiteral("v1.8"));
    addLine(5, { 93, 165, 141, 14 }, QStringLiteral("Use freely; no warranty."));
}

AboutWindow::~AboutWindow()
{
    // Once the window is inside its frame, the frame owns it and may be the
    // one deleting it now, half destroyed; before that the frame is ours.
    if (!m_insideDialog)
        delete m_dialog;
}

AboutCanvas *AboutWindow::canvas(int number) const
{
    for (AboutCanvas *canvas : m_canvases) {
        if (canvas->objectName() == QStringLiteral("Canvas%1").arg(number))
            return canvas;
    }
    return nullptr;
}

AboutCanvas *AboutWindow::addCanvas(int number, QRect geometry)
{
    auto *canvas = new AboutCanvas(this);
    canvas->setObjectName(QStringLiteral("Canvas%1").arg(number));
    canvas->setGeometry(geometry);
    m_canvases.append(canvas);
    return canvas;
}

AboutCanvas *AboutWindow::addLine(int number, QRect geometry, const QString &text)
{
    AboutCanvas *canvas = addCanvas(number, geometry);
    canvas->setLine(text, DesignFont::geneva(9), Qt::black);
    return canvas;
}

void AboutWindow::opened()
{
    // The desktop runs dialogs modally, so the window moves into its dialog
    // frame, which takes the window's place beside the main frame.
    m_dialog->setParent(parentWidget(), m_dialog->windowFlags());
    setParent(m_dialog, Qt::Widget);
    m_insideDialog = true;
    move(0, 0);
    show();
    setFrame(m_dialog);
    setFocus();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        moveTo(area.left() + (area.width() - width()) / 2,
               area.top() + (area.height() - height()) / 3);
    }
}

void AboutWindow::closed()
{
    m_splashTimer->stop();
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // A modifier alone is no key press yet.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        Window::keyPressEvent(event);
        return;
    default:
        event->accept();
        requestClose();
    }
}

void AboutWindow::mousePressEvent(QMouseEvent *event)
{
    // Clicks beside the picture, on the text lines included, do nothing.
    event->accept();
}
