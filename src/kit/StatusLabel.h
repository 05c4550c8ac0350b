#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QLabel>

// A label that shows a window's running status, such as a document's word
// count: screen readers find it with their status-bar command.
//
// A count changes at many keys. Its text is drawn from pieces shaped once
// (the words between the numbers, and each digit), so that a new count is
// neither shaped to be drawn nor to be measured.
class StatusLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The width the text takes, as the label's size hint would give it.
    int textWidth();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Piece
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal advance = 0;
    };

    bool drawsPieces() const;
    bool composeRun(QGlyphRun &run, qreal &advance);
    bool composeFromPieces(const QString &shown);
    const Piece *piece(QStringView text);

    QHash<QString, Piece> m_pieces;
    QRawFont m_rawFont;
    QFont m_piecesFont;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    QString m_composedText;
    QGlyphRun m_composed;
    qreal m_composedAdvance = 0;
    bool m_composedWhole = false;
};
