#include "StatusLabel.h"

#include <QAccessible>
#include <QEvent>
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

// A glyph's ink may reach past its origin into its neighbours.
constexpr int inkReach = 3;

} // namespace

void StatusLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    const std::optional<Composed> before = drawsPieces() ? m_composed : std::nullopt;
    m_text = text;
    updateGeometry();
    update(changedArea(before));
    // Named by what it shows, unless a name was given that says more.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void StatusLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

bool StatusLabel::drawsPieces() const
{
    // Only one plain line, left to right, with nothing at its ends that the
    // line's own layout would treat apart; anything else is drawn whole.
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    return !m_text.isEmpty() && isEnabled() && layoutDirection() == Qt::LeftToRight
        && !m_text.isRightToLeft() && (m_alignment & Qt::AlignVertical_Mask) == Qt::AlignVCenter
        && (horizontal == Qt::AlignLeft || horizontal == Qt::AlignRight)
        && !m_text.contains(QLatin1Char('&')) && !m_text.contains(QLatin1Char('\n'))
        && !m_text.contains(QLatin1Char('\t')) && !m_text.front().isSpace()
        && !m_text.back().isSpace();
}

void StatusLabel::forgetPieces()
{
    m_pieces.clear();
    m_digits = {};
    m_rawFont = QRawFont();
    m_composedText.clear();
    m_composed.reset();
}

const StatusLabel::Piece *StatusLabel::piece(QStringView text)
{
    // Digits come at every count: kept apart, found without a lookup.
    if (text.size() == 1 && text.front() >= u'0' && text.front() <= u'9') {
        std::optional<Piece> &digit = m_digits[size_t(text.front().unicode() - u'0')];
        if (!digit) {
            const Piece *shaped = shapedPiece(text.toString());
            if (!shaped)
                return nullptr;
            digit = *shaped;
        }
        return &*digit;
    }
    // Looked up where the text stands; copied only to be kept.
    auto known = m_pieces.constFind(QString::fromRawData(text.data(), text.size()));
    if (known != m_pieces.constEnd())
        return &*known;
    return shapedPiece(text.toString());
}

const StatusLabel::Piece *StatusLabel::shapedPiece(const QString &text)
{
    // Counts, words and the few texts between them: a handful of pieces,
    // but a label shown with ever new words must not keep them all.
    if (m_pieces.size() > 256)
        m_pieces.clear();
    QTextLayout layout(text, font(), this);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A piece drawn in a fallback font, or spread over several, is left to
    // the whole line: the runs would need their own fonts.
    if (runs.size() != 1 || (m_rawFont.isValid() && runs.first().rawFont() != m_rawFont))
        return nullptr;
    if (!m_rawFont.isValid()) {
        m_rawFont = runs.first().rawFont();
        m_ascent = line.ascent();
        m_descent = line.descent();
    }
    Piece made { runs.first().glyphIndexes(), runs.first().positions(), line.horizontalAdvance() };
    return &*m_pieces.insert(text, made);
}

const StatusLabel::Composed *StatusLabel::composed()
{
    // Measured and then drawn: the second asks for the same text.
    if (m_text != m_composedText || m_text.isEmpty()) {
        m_composedText = m_text;
        m_composed = composeFromPieces(m_text);
    }
    return m_composed ? &*m_composed : nullptr;
}

std::optional<StatusLabel::Composed> StatusLabel::composeFromPieces(const QString &shown)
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
    if (!whole)
        return std::nullopt;
    Composed made;
    made.run.setRawFont(m_rawFont);
    made.run.setGlyphIndexes(glyphs);
    made.run.setPositions(positions);
    made.advance = advance;
    return made;
}

qreal StatusLabel::textLeft(qreal advance) const
{
    const QRect area = contentsRect();
    return (m_alignment & Qt::AlignRight) ? area.x() + area.width() - advance : area.x();
}

QRect StatusLabel::changedArea(const std::optional<Composed> &before)
{
    const Composed *after = drawsPieces() ? composed() : nullptr;
    if (!before || !after || (m_alignment & Qt::AlignRight))
        return rect();
    // Left aligned, the glyphs before the first change keep their places.
    const QList<quint32> oldGlyphs = before->run.glyphIndexes();
    const QList<quint32> newGlyphs = after->run.glyphIndexes();
    const QList<QPointF> oldPositions = before->run.positions();
    const QList<QPointF> newPositions = after->run.positions();
    qsizetype same = 0;
    while (same < oldGlyphs.size() && same < newGlyphs.size() && oldGlyphs[same] == newGlyphs[same]
           && oldPositions[same] == newPositions[same])
        ++same;
    qreal from = qMin(before->advance, after->advance);
    if (same < oldPositions.size())
        from = qMin(from, oldPositions[same].x());
    if (same < newPositions.size())
        from = qMin(from, newPositions[same].x());
    const int left = qFloor(textLeft(0) + from) - inkReach;
    return QRect(left, 0, width() - left, height()) & rect();
}

int StatusLabel::textWidth()
{
    if (drawsPieces()) {
        if (const Composed *pieces = composed())
            return qCeil(pieces->advance);
    }
    return sizeHint().width();
}

QSize StatusLabel::sizeHint() const
{
    // As a plain label measures its text: one line, no margins.
    const QRect bounds = fontMetrics().boundingRect(
        0, 0, 2000, 2000, int(m_alignment & ~(Qt::AlignVCenter | Qt::AlignHCenter)), m_text);
    return bounds.size().expandedTo(minimumSize());
}

void StatusLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        forgetPieces();
    QWidget::changeEvent(event);
}

void StatusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Composed *pieces = drawsPieces() ? composed() : nullptr;
    if (!pieces) {
        // As a plain label draws it: aligned by the text's own direction.
        const bool rightToLeft = m_text.isRightToLeft();
        const Qt::Alignment aligned
            = QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, m_alignment);
        style()->drawItemText(
            &painter,
            contentsRect(),
            int(aligned) | (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight),
            palette(),
            isEnabled(),
            m_text,
            foregroundRole());
        return;
    }
    // Placed where a plain label's one-line layout puts its text; the
    // pieces' positions hold their baseline.
    const QRect area = contentsRect();
    const qreal top = area.y() + (area.height() - (m_ascent + m_descent)) / 2;
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    painter.drawGlyphRun(QPointF(textLeft(pieces->advance), top), pieces->run);
}
