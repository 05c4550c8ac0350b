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

bool isChecked(const QTextBlock &block, int generation)
{
    const auto *data = static_cast<const CheckedBlock *>(block.userData());
    return data && data->generation == generation;
}

} // namespace

SpellHighlighter::SpellHighlighter(EditFieldPlus *field, Spelling &spelling)
    : QSyntaxHighlighter(field->document())
    , m_field(field)
    , m_spelling(spelling)
{
    m_mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    m_mark.setUnderlineColor(Qt::red);
    m_check.setSingleShot(true);
    m_check.setInterval(0);
    connect(&m_check, &QTimer::timeout, this, &SpellHighlighter::checkShown);
    connect(field, &QPlainTextEdit::updateRequest, this, &SpellHighlighter::scheduleCheck);
    connect(&spelling, &Spelling::wordsChanged, this, &SpellHighlighter::scheduleCheck);
}

void SpellHighlighter::scheduleCheck()
{
    if (!m_check.isActive())
        m_check.start();
}

bool SpellHighlighter::isShown(int blockNumber) const
{
    // A generous guess, cheap enough to ask for every line of a long text;
    // checkShown() finds any shown line it missed.
    const int first = m_field->firstVisibleBlock().blockNumber();
    const int lines = qMax(100, m_field->viewport()->height() / 6);
    return blockNumber >= first && blockNumber <= first + lines;
}

void SpellHighlighter::highlightBlock(const QString &text)
{
    if (!m_spelling.isAvailable())
        return;
    // Lines off screen wait until they are shown: loading a long text
    // must not ask the dictionary about every word of it.
    if (!isShown(currentBlock().blockNumber()))
        return;
    setCurrentBlockUserData(new CheckedBlock(m_spelling.generation()));
    for (const SpellingWords::Span &span : SpellingWords::find(text)) {
        if (m_spelling.isMisspelled(text.mid(span.start, span.length)))
            setFormat(span.start, span.length, m_mark);
    }
}

void SpellHighlighter::checkShown()
{
    if (!m_spelling.isAvailable())
        return;
    const auto [first, last] = m_field->shownBlockNumbers();
    const int generation = m_spelling.generation();
    for (QTextBlock block = document()->findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last;
         block = block.next()) {
        if (!isChecked(block, generation))
            rehighlightBlock(block);
    }
}

bool SpellHighlighter::isMarked(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const int offset = position - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline && offset >= range.start
            && offset <= range.start + range.length)
            return true;
    }
    return false;
}
