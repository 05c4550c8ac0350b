#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

// A canvas of the About window: either a picture drawn from its top-left
// corner as the backdrop, or one line of text on white.
class AboutCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit AboutCanvas(QWidget *parent = nullptr);

    void setBackdrop(const QImage &picture);
    void setLine(const QString &text, const QFont &font, const QColor &colour);

    QImage backdrop() const { return m_backdrop; }
    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }

Q_SIGNALS:
    void mouseDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_backdrop;
    QString m_text;
    QColor m_colour;
};
