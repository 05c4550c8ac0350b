#include "WordCounter.h"

#include "documents/core/WordCount.h"

#include <QTextBlock>
#include <QTextDocument>

WordCounter::WordCounter(QTextDocument *document)
    : QObject(document)
    , m_document(document)
{
    const int blocks = document->blockCount();
    m_blockWords.reserve(size_t(blocks));
    for (int i = 0; i < blocks; ++i) {
        m_blockWords.push_back(countBlock(i));
        m_total += m_blockWords.back();
    }
    connect(document, &QTextDocument::contentsChange, this, &WordCounter::contentsChange);
}

int WordCounter::countBlock(int blockNumber) const
{
    return WordCount::countLine(m_document->findBlockByNumber(blockNumber).text());
}

void WordCounter::contentsChange(int position, int, int added)
{
    if (m_paused)
        return;
    const int blocks = m_document->blockCount();
    const int lastPosition = qMax(0, m_document->characterCount() - 1);
    const int first = m_document->findBlock(qMin(position, lastPosition)).blockNumber();
    const int lastNew = m_document->findBlock(qMin(position + added, lastPosition)).blockNumber();
    const int grown = blocks - int(m_blockWords.size());
    const int lastOld = lastNew - grown;

    for (int i = first; i <= lastOld; ++i)
        m_total -= m_blockWords[size_t(i)];
    m_blockWords.erase(m_blockWords.begin() + first, m_blockWords.begin() + lastOld + 1);

    std::vector<int> fresh;
    fresh.reserve(size_t(lastNew - first + 1));
    for (int i = first; i <= lastNew; ++i) {
        fresh.push_back(countBlock(i));
        m_total += fresh.back();
    }
    m_blockWords.insert(m_blockWords.begin() + first, fresh.begin(), fresh.end());
}
