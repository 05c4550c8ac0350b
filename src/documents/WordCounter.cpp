#include "WordCounter.h"

#include "documents/core/WordCount.h"

#include <QTextBlock>
#include <QTextDocument>

WordCounter::WordCounter(QTextDocument *document)
    : QObject(document)
    , m_document(document)
{
    recountAll();
    connect(document, &QTextDocument::contentsChange, this, &WordCounter::contentsChange);
}

void WordCounter::recount(QStringView loadedText)
{
    if (!takeLineCounts(WordCount::countPerLine(loadedText, QLatin1Char('\n'))))
        recountAll();
}

void WordCounter::recountAll()
{
    // One contiguous copy of the text, parted into blocks by paragraph
    // separators, counts far faster than asking each block for its text.
    if (takeLineCounts(WordCount::countPerLine(m_document->toRawText(), QChar::ParagraphSeparator)))
        return;
    m_blockWords.assign(size_t(m_document->blockCount()), 0);
    m_total = countBlocks(m_document->begin(), 0, int(m_blockWords.size()) - 1);
}

bool WordCounter::takeLineCounts(std::vector<int> lines)
{
    if (lines.size() != size_t(m_document->blockCount()))
        return false;
    m_blockWords = std::move(lines);
    m_total = 0;
    for (int words : m_blockWords)
        m_total += words;
    return true;
}

int WordCounter::countBlocks(QTextBlock block, int first, int last)
{
    // Walking the blocks finds each in constant time; a lookup by number
    // would search the block map for every line.
    int words = 0;
    for (int i = first; i <= last && block.isValid(); ++i, block = block.next()) {
        m_blockWords[size_t(i)] = WordCount::countLine(block.text());
        words += m_blockWords[size_t(i)];
    }
    return words;
}

void WordCounter::contentsChange(int position, int, int added)
{
    if (m_paused)
        return;
    const int lastPosition = qMax(0, m_document->characterCount() - 1);
    const QTextBlock firstBlock = m_document->findBlock(qMin(position, lastPosition));
    const int first = firstBlock.blockNumber();
    const int lastNew = m_document->findBlock(qMin(position + added, lastPosition)).blockNumber();
    const int grown = m_document->blockCount() - int(m_blockWords.size());
    const int lastOld = lastNew - grown;
    const bool everything = first == 0 && lastNew == m_document->blockCount() - 1;
    if (everything || first < 0 || lastOld < first - 1) {
        recountAll();
        return;
    }

    for (int i = first; i <= lastOld; ++i)
        m_total -= m_blockWords[size_t(i)];
    // Only the difference in lines moves the counts after the change; a
    // keystroke moves nothing.
    if (grown > 0)
        m_blockWords.insert(m_blockWords.begin() + lastOld + 1, size_t(grown), 0);
    else if (grown < 0)
        m_blockWords.erase(m_blockWords.begin() + lastNew + 1, m_blockWords.begin() + lastOld + 1);
    m_total += countBlocks(firstBlock, first, lastNew);
}
