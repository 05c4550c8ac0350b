#include "SpellHighlighter.h"

#include "EditFieldPlus.h"
#include "Spelling.h"
#include "kit/core/SpellingWords.h"

#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextLayout>

namespace {

constexpr int waveTileWidth = 4;
constexpr int waveTileHeight = 4;

using Mark = SpellHighlighter::Mark;

// A block checked against the words as they were at a generation, with the
// misspelled words it was found to hold.
class CheckedBlock : public QTextBlockUserData
{
public:
    CheckedBlock(int generation, QList<Mark> marks)
        : generation(generation)
        , marks(std::move(marks))
    {
    }
    int generation;
    QList<Mark> marks;
};

const CheckedBlock *checkedData(const QTextBlock &block)
{
    return static_cast<const CheckedBlock *>(block.userData());
}

} // namespace

SpellHighlighter::SpellHighlighter(EditFieldPlus *field, Spelling &spelling)
    : QObject(field)
    , m_field(field)
    , m_spelling(spelling)
{
    m_blockCount = field->document()->blockCount();
    m_check.setSingleShot(true);
    m_check.setInterval(0);
    connect(&m_check, &QTimer::timeout, this, &SpellHighlighter::checkShown);
    connect(
        field->document(), &QTextDocument::contentsChange, this, &SpellHighlighter::contentsChange);
    // A line is checked as it is first drawn; a scroll also checks what it
    // brings into view at once, drawn or not (under another window, say).
    connect(field, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0)
            scheduleCheck();
    });
    connect(&spelling, &Spelling::wordsChanged, this, &SpellHighlighter::scheduleCheck);
}

void SpellHighlighter::scheduleCheck()
{
    if (m_spelling.isAvailable() && !m_check.isActive())
        m_check.start();
}

bool SpellHighlighter::isChecked(const QTextBlock &block) const
{
    const CheckedBlock *data = checkedData(block);
    return data && data->generation == m_spelling.generation();
}

int SpellHighlighter::lastLikelyShown() const
{
    // A generous guess, cheap while the layout still lags behind a change;
    // checkShown() finds any shown line it missed.
    const int lines = qMax(100, m_field->viewport()->height() / 6);
    return m_field->firstVisibleBlock().blockNumber() + lines;
}

void SpellHighlighter::contentsChange(int position, int removed, int added)
{
    const QTextDocument *document = m_field->document();
    const int blocks = document->blockCount();
    const bool sameBlocks = blocks == m_blockCount;
    m_blockCount = blocks;
    if (!m_spelling.isAvailable())
        return;
    const int end = qMin(position + added, document->characterCount() - 1);
    const QTextBlock firstBlock = document->findBlock(position);
    const int firstChanged = firstBlock.blockNumber();
    const int lastChanged
        = firstBlock.contains(end) ? firstChanged : document->findBlock(end).blockNumber();
    const int from = qMax(firstChanged, m_field->firstVisibleBlock().blockNumber());
    const int to = qMin(lastChanged, lastLikelyShown());
    // A change inside one line, as typing makes, leaves the words away
    // from it as they were: only those it touched are looked up.
    if (sameBlocks && firstChanged == lastChanged && from == firstChanged && to == lastChanged
        && checkAround(firstBlock, position - firstBlock.position(), removed, added))
        return;
    // The field repaints what the change touched once its layout caught up.
    m_quiet = true;
    for (QTextBlock block = from == firstChanged ? firstBlock : document->findBlockByNumber(from);
         block.isValid() && block.blockNumber() <= to;
         block = block.next())
        check(block);
    m_quiet = false;
    // Blocks inside the change are new, so unchecked; the two at its ends
    // kept their data from before it and are checked again once shown.
    for (int number : { firstChanged, lastChanged }) {
        if (number < from || number > to)
            document->findBlockByNumber(number).setUserData(nullptr);
    }
    scheduleCheck();
}

bool SpellHighlighter::checkAround(const QTextBlock &block, int offset, int removed, int added)
{
    auto *data = static_cast<CheckedBlock *>(block.userData());
    if (!data || data->generation != m_spelling.generation())
        return false;
    const QString text = block.text();
    const SpellingWords::Span touched = SpellingWords::around(text, offset, offset + added);
    const int touchedEnd = touched.start + touched.length;
    // Where the touched stretch ended before the change.
    const int oldEnd = touchedEnd - added + removed;
    QList<Mark> marks;
    marks.reserve(data->marks.size() + 1);
    auto mark = data->marks.cbegin();
    for (; mark != data->marks.cend() && mark->start < touched.start; ++mark)
        marks.append(*mark);
    for (const SpellingWords::Span &span :
         SpellingWords::find(QStringView(text).sliced(touched.start, touched.length))) {
        const int start = touched.start + span.start;
        if (m_spelling.isMisspelled(QStringView(text).sliced(start, span.length)))
            marks.append({ start, span.length });
    }
    for (; mark != data->marks.cend(); ++mark) {
        if (mark->start >= oldEnd)
            marks.append({ mark->start + added - removed, mark->length });
    }
    data->marks = std::move(marks);
    return true;
}

void SpellHighlighter::check(const QTextBlock &block)
{
    const QString text = block.text();
    QList<Mark> marks;
    for (const SpellingWords::Span &span : SpellingWords::find(text)) {
        if (m_spelling.isMisspelled(QStringView(text).sliced(span.start, span.length)))
            marks.append({ span.start, span.length });
    }
    const CheckedBlock *old = checkedData(block);
    const bool same = old ? old->marks == marks : marks.isEmpty();
    QTextBlock(block).setUserData(new CheckedBlock(m_spelling.generation(), std::move(marks)));
    if (!same && !m_quiet)
        m_field->viewport()->update(m_field->blockRect(block).toAlignedRect());
}

void SpellHighlighter::checkShown()
{
    if (!m_spelling.isAvailable())
        return;
    const auto [first, last] = m_field->shownBlockNumbers();
    for (QTextBlock block = m_field->document()->findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last;
         block = block.next()) {
        if (!isChecked(block))
            check(block);
    }
}

bool SpellHighlighter::isMarked(int position) const
{
    const QTextBlock block = m_field->document()->findBlock(position);
    const CheckedBlock *data = checkedData(block);
    if (!data)
        return false;
    const int offset = position - block.position();
    for (const Mark &mark : data->marks) {
        if (offset >= mark.start && offset <= mark.start + mark.length)
            return true;
    }
    return false;
}

const QPixmap &SpellHighlighter::waveTile(qreal ratio) const
{
    // One period of the red wave, two pixels up and down over four across,
    // drawn once: stroking an antialiased path under every mark at every
    // paint cost more than handling the key.
    if (m_waveTile.isNull() || m_waveTile.devicePixelRatio() != ratio) {
        QPixmap tile(QSize(waveTileWidth, waveTileHeight) * ratio);
        tile.setDevicePixelRatio(ratio);
        tile.fill(Qt::transparent);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 1));
        const QPointF wave[] = { { 0, 1 }, { 2, 3 }, { 4, 1 } };
        painter.drawPolyline(wave, 3);
        painter.end();
        m_waveTile = tile;
    }
    return m_waveTile;
}

QList<QRect> SpellHighlighter::wavesWithin(const QRegion &area)
{
    const QRect bounds = area.boundingRect();
    QList<QRect> waves;
    m_field->visitShownBlocks([&](const QTextBlock &block, const QRectF &rect) {
        if (rect.top() > bounds.bottom())
            return false;
        // A line drawn for the first time is checked first, so that its
        // marks come with it and not with a second paint.
        if (rect.bottom() >= bounds.top() && m_spelling.isAvailable() && !isChecked(block)) {
            m_quiet = true;
            check(block);
            m_quiet = false;
        }
        const CheckedBlock *data = checkedData(block);
        if (!data || data->marks.isEmpty() || rect.bottom() < bounds.top())
            return true;
        QTextLayout *layout = block.layout();
        const qsizetype found = waves.size();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int top = qRound(rect.top() + line.y() + line.ascent()) + 2 - waveTileHeight / 2;
            if (top > bounds.bottom() || top + waveTileHeight < bounds.top())
                continue;
            for (const Mark &mark : data->marks) {
                const QRect wave = waveRect(line, mark, { qRound(rect.left()), top });
                if (!wave.isEmpty() && area.intersects(wave))
                    waves.append(wave);
            }
        }
        // The glyphs found are kept through the drawing, which would
        // otherwise shape the line anew and let them go.
        if (waves.size() > found && !layout->cacheEnabled()) {
            layout->setCacheEnabled(true);
            m_kept.append(layout);
        }
        return true;
    });
    return waves;
}

void SpellHighlighter::paintWaves(QWidget *surface, const QList<QRect> &waves)
{
    for (QTextLayout *layout : std::as_const(m_kept))
        layout->setCacheEnabled(false);
    m_kept.clear();
    // Most repaints hold no mark: a painter is begun only for one.
    if (waves.isEmpty())
        return;
    QPainter painter(surface);
    const QPixmap &tile = waveTile(surface->devicePixelRatioF());
    for (const QRect &wave : waves)
        painter.drawTiledPixmap(wave, tile);
}

QRect SpellHighlighter::waveRect(const QTextLine &line, const Mark &mark, QPoint origin)
{
    const int from = qMax(mark.start, line.textStart());
    const int to = qMin(mark.start + mark.length, line.textStart() + line.textLength());
    if (from >= to)
        return {};
    const int left = origin.x() + qRound(line.cursorToX(from));
    const int right = origin.x() + qRound(line.cursorToX(to));
    return { left, origin.y(), right - left, waveTileHeight };
}
