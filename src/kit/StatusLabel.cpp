#include "StatusLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

namespace {

// The pieces a count's text is cut into: each digit alone, and the runs of
// other characters between them, so that a few pieces draw every count.
template<typename Visit> void forEachPiece(QStringView text, Visit visit)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isDigit())
            continue;
        if (i > start)
            visit(text.sliced(start, i - start));
        visit(text.sliced(i, 1));
        start = i + 1;
    }
    if (start < text.size())
        visit(text.sliced(start));
}

} // namespace

bool StatusLabel::drawsPieces() const
{
    // Only what the label would draw as one plain line, unchanged, with no
    // mnemonic, frame or indent; anything else is drawn by the label itself.
    const QString shown = text();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    return !shown.isEmpty() && textFormat() == Qt::PlainText && !wordWrap() && isEnabled()
        && pixmap().isNull() && !movie() && !buddy() && margin() == 0 && indent() <= 0
        && frameWidth() == 0 && layoutDirection() == Qt::LeftToRight
        && (alignment() & Qt::AlignVertical_Mask) == Qt::AlignVCenter
        && (horizontal == Qt::AlignLeft || horizontal == Qt::AlignRight)
        && !shown.contains(QLatin1Char('&')) && !shown.contains(QLatin1Char('\n'))
        && !shown.contains(QLatin1Char('\t')) && !shown.front().isSpace()
        && !shown.back().isSpace();
}

const StatusLabel::Piece *StatusLabel::piece(QStringView text)
{
    const QString key = text.toString();
    auto known = m_pieces.constFind(key);
    if (known != m_pieces.constEnd())
        return &*known;
    // Counts, words and the few texts between them: a handful of pieces,
    // but a label shown with ever new words must not keep them all.
    if (m_pieces.size() > 256)
        m_pieces.clear();
    QTextLayout layout(key, font(), this);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A piece drawn in a fallback font, or spread over several, is left to
    // the label: the runs would need their own fonts.
    if (runs.size() != 1 || (m_rawFont.isValid() && runs.first().rawFont() != m_rawFont))
        return nullptr;
    if (!m_rawFont.isValid()) {
        m_rawFont = runs.first().rawFont();
        m_ascent = line.ascent();
        m_descent = line.descent();
    }
    Piece made { runs.first().glyphIndexes(), runs.first().positions(), line.horizontalAdvance() };
    return &*m_pieces.insert(key, made);
}

bool StatusLabel::composeRun(QGlyphRun &run, qreal &advance)
{
    if (m_piecesFont != font()) {
        m_pieces.clear();
        m_rawFont = QRawFont();
        m_piecesFont = font();
        m_composedText.clear();
    }
    // Measured and then drawn: the second asks for the same text.
    const QString shown = text();
    if (shown != m_composedText) {
        m_composedText = shown;
        m_composedWhole = composeFromPieces(shown);
    }
    run = m_composed;
    advance = m_composedAdvance;
    return m_composedWhole;
}

bool StatusLabel::composeFromPieces(const QString &shown)
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(shown.size());
    positions.reserve(shown.size());
    qreal advance = 0;
    bool whole = true;
    forEachPiece(QStringView(shown), [&](QStringView text) {
        const Piece *found = whole ? piece(text) : nullptr;
        if (!found) {
            whole = false;
            return;
        }
        glyphs.append(found->glyphs);
        for (const QPointF &position : found->positions)
            positions.append(position + QPointF(advance, 0));
        advance += found->advance;
    });
    m_composedAdvance = advance;
    m_composed.setRawFont(m_rawFont);
    m_composed.setGlyphIndexes(glyphs);
    m_composed.setPositions(positions);
    return whole;
}

int StatusLabel::textWidth()
{
    QGlyphRun run;
    qreal advance = 0;
    if (drawsPieces() && composeRun(run, advance))
        return qCeil(advance);
    return sizeHint().width();
}

void StatusLabel::paintEvent(QPaintEvent *event)
{
    QGlyphRun run;
    qreal advance = 0;
    if (!drawsPieces() || !composeRun(run, advance)) {
        QLabel::paintEvent(event);
        return;
    }
    // Placed where the label's own one-line layout puts its text; the
    // pieces' positions hold their baseline.
    const QRect area = contentsRect();
    const qreal top = area.y() + (area.height() - (m_ascent + m_descent)) / 2;
    const qreal left
        = (alignment() & Qt::AlignRight) ? area.x() + area.width() - advance : area.x();
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    painter.drawGlyphRun(QPointF(left, top), run);
}
