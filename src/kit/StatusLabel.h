#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QWidget>

#include <array>
#include <optional>

// A line of plain text that shows a window's running status, such as a
// document's word count: screen readers find it with their status-bar
// command. It draws as a plain label with the same text would.
//
// A count changes at many keys. Its text is drawn from pieces shaped once
// (the words between the numbers, and each digit), so that a new count is
// neither shaped to be drawn nor to be measured, and only the part of the
// line from the first changed digit on is drawn again.
class StatusLabel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QString text() const { return m_text; }
    void setText(const QString &text);
    void clear() { setText(QString()); }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // The width the text takes, as a plain label's size hint gives it.
    int textWidth();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Piece
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal advance = 0;
    };
    struct Composed
    {
        QGlyphRun run;
        qreal advance = 0;
    };

    bool drawsPieces() const;
    // The text as pieces, or nothing when it must be drawn as a whole.
    const Composed *composed();
    std::optional<Composed> composeFromPieces(const QString &shown);
    const Piece *piece(QStringView text);
    const Piece *shapedPiece(const QString &text);
    void forgetPieces();
    qreal textLeft(qreal advance) const;
    // What a new text changes of the drawn line: from its first glyph that
    // differs to the end, or the whole label.
    QRect changedArea(const std::optional<Composed> &before);

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QHash<QString, Piece> m_pieces;
    std::array<std::optional<Piece>, 10> m_digits;
    QRawFont m_rawFont;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    QString m_composedText;
    std::optional<Composed> m_composed;
};
