/*
 * Keeps wavy underlines on misspelled words by setting formats on the layouts of text blocks. An
 * edit checks the changed blocks near the view at once; scrolling, new words and edits also start
 * a timer whose checkShown() catches up on shown blocks. Each checked block carries the generation
 * of the word list it was checked against, so a new generation makes old results stale without
 * visiting the blocks.
 */
#include "SpellHighlighter.h"

#include "EditFieldPlus.h"
#include "Spelling.h"
#include "app/core/SpellingWords.h"

#include <QTextBlock>
#include <QTextLayout>

namespace {

// A block checked against the words as they were at a generation.
class CheckedBlock : public QTextBlockUserData
{
public:
    explicit CheckedBlock(int generation)
        : generation(generation)
    {
    }
    int generation;
};

// Compares in order, which suffices because check() builds its marks from left to right.
bool sameRanges(const QList<QTextLayout::FormatRange> &a, const QList<QTextLayout::FormatRange> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].start != b[i].start || a[i].length != b[i].length || a[i].format != b[i].format)
            return false;
    }
    return true;
}

} // namespace

SpellHighlighter::SpellHighlighter(EditFieldPlus *field, Spelling &spelling)
    : QObject(field)
    , m_field(field)
    , m_spelling(spelling)
{
    m_mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    m_mark.setUnderlineColor(Qt::red);
    m_check.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, so a burst of update requests
    // ends in one checkShown().
    m_check.setInterval(0);
    connect(&m_check, &QTimer::timeout, this, &SpellHighlighter::checkShown);
    connect(
        field->document(), &QTextDocument::contentsChange, this, &SpellHighlighter::contentsChange);
    connect(field, &QPlainTextEdit::updateRequest, this, &SpellHighlighter::scheduleCheck);
    connect(&spelling, &Spelling::wordsChanged, this, &SpellHighlighter::scheduleCheck);
}

void SpellHighlighter::scheduleCheck()
{
    if (m_spelling.isAvailable() && !m_check.isActive())
        m_check.start();
}

bool SpellHighlighter::isChecked(const QTextBlock &block) const
{
    // The static cast holds only while CheckedBlock is the sole kind of user data set on this
    // document's blocks.
    const auto *data = static_cast<const CheckedBlock *>(block.userData());
    return data && data->generation == m_spelling.generation();
}

// A viewport 900 pixels high gives 150 lines past the first visible block; one of 300 pixels gives
// the minimum of 100.
int SpellHighlighter::lastLikelyShown() const
{
    // A generous guess, cheap while the layout still lags behind a change;
    // checkShown() finds any shown line it missed.
    const int lines = qMax(100, m_field->viewport()->height() / 6);
    return m_field->firstVisibleBlock().blockNumber() + lines;
}

void SpellHighlighter::contentsChange(int position, int, int added)
{
    if (!m_spelling.isAvailable())
        return;
    const QTextDocument *document = m_field->document();
    // characterCount() includes the final block separator, so the last valid position is one less:
    // 3 for the text "abc".
    const int end = qMin(position + added, document->characterCount() - 1);
    const int firstChanged = document->findBlock(position).blockNumber();
    const int lastChanged = document->findBlock(end).blockNumber();
    const int from = qMax(firstChanged, m_field->firstVisibleBlock().blockNumber());
    const int to = qMin(lastChanged, lastLikelyShown());
    for (QTextBlock block = document->findBlockByNumber(from);
         block.isValid() && block.blockNumber() <= to;
         block = block.next())
        check(block);
    // Blocks inside the change are new, so unchecked; the two at its ends
    // kept their data from before it and are checked again once shown.
    for (int number : { firstChanged, lastChanged }) {
        // If 300 line breaks are pasted into block 10 and the range ends at block 100, blocks 10
        // to 100 are checked above and block 310 loses its old data here.
        if (number < from || number > to)
            document->findBlockByNumber(number).setUserData(nullptr);
    }
    scheduleCheck();
}

void SpellHighlighter::check(const QTextBlock &block)
{
    const QString text = block.text();
    QList<QTextLayout::FormatRange> marks;
    for (const SpellingWords::Span &span : SpellingWords::find(text)) {
        if (m_spelling.isMisspelled(text.mid(span.start, span.length)))
            marks.append({ span.start, span.length, m_mark });
    }
    // Stored before the early return below, so a block whose marks stay the same still counts as
    // checked. The copy is a handle to the same block, needed because setUserData() is not const;
    // the block owns the data and deletes what it replaces.
    QTextBlock(block).setUserData(new CheckedBlock(m_spelling.generation()));
    QTextLayout *layout = block.layout();
    if (sameRanges(layout->formats(), marks))
        return;
    layout->setFormats(marks);
    // Formats set on a layout do not notify the document, so the block is marked dirty to be laid
    // out and painted again.
    m_field->document()->markContentsDirty(block.position(), block.length());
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
    const int offset = position - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        // Both ends count: a mark starting at 4 with length 5 covers offsets 4 to 9, so a cursor
        // just behind the word still finds it.
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline && offset >= range.start
            && offset <= range.start + range.length)
            return true;
    }
    return false;
}
