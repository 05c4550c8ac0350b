/*
 * Paints a picture, a line of text or both over a white ground, and turns a mouse press into a
 * signal. The setters store what to show and ask for a repaint. The backdrop function runs at the
 * first paint or query after it is set, and its result is kept.
 */
#include "AboutCanvas.h"

#include <QMouseEvent>
#include <QPainter>

AboutCanvas::AboutCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void AboutCanvas::setBackdrop(std::function<QImage()> draw)
{
    m_backdrop = QImage();
    m_drawBackdrop = std::move(draw);
    update();
}

QImage AboutCanvas::backdrop() const
{
    if (m_drawBackdrop) {
        m_backdrop = m_drawBackdrop();
        // Dropping the function marks the picture as drawn, so later paints reuse the kept image.
        m_drawBackdrop = nullptr;
    }
    return m_backdrop;
}

void AboutCanvas::setLine(const QString &text, const QFont &font, const QColor &colour)
{
    m_text = text;
    m_colour = colour;
    setFont(font);
    setAccessibleName(text);
    update();
}

void AboutCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QImage picture = backdrop();
    if (!picture.isNull())
        painter.drawImage(QPoint(0, 0), picture);
    if (m_text.isEmpty())
        return;
    // Left end 3 pixels in, baseline 2 above the bottom; the widget's bounds
    // cut off whatever is longer than the canvas.
    painter.setPen(m_colour);
    painter.setFont(font());
    painter.drawText(QPoint(3, height() - 2), m_text);
}

void AboutCanvas::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT mouseDown();
}
