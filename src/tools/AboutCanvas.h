#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>

// A canvas of the About window: either a picture drawn from its top-left
// corner as the backdrop, or one line of text on white.
class AboutCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit AboutCanvas(QWidget *parent = nullptr);

    // The picture is drawn when the canvas is first painted or asked for it:
    // the About window is built at every start-up, and often never shown.
    void setBackdrop(std::function<QImage()> draw);
    void setLine(const QString &text, const QFont &font, const QColor &colour);

    QImage backdrop() const;
    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }

Q_SIGNALS:
    void mouseDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    mutable QImage m_backdrop;
    mutable std::function<QImage()> m_drawBackdrop;
    QString m_text;
    QColor m_colour;
};
