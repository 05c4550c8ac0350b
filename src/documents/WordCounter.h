#pragma once

#include <QObject>
#include <QTextBlock>
#include <vector>

// Keeps the word count of a document up to date after every change while
// counting only the paragraphs that changed. A paragraph break stands for a
// CR LF pair, so the total equals the count over the whole text.
class WordCounter : public QObject
{
    Q_OBJECT

public:
    explicit WordCounter(QTextDocument *document);

    int count() const { return m_total; }
    // While paused, changes are taken to be formatting, which leaves the
    // words as they are.
    void setPaused(bool paused) { m_paused = paused; }
    // After a text was loaded while paused: the text as the document took
    // it, lines parted by LF. Counting it spares reading the document back.
    void recount(QStringView loadedText);

private:
    void contentsChange(int position, int removed, int added);
    void recountAll();
    // False, and nothing changed, unless there is one count per block.
    bool takeLineCounts(std::vector<int> lines);
    // Counts blocks first .. last into the table, starting at block (first).
    int countBlocks(QTextBlock block, int first, int last);

    QTextDocument *m_document;
    std::vector<int> m_blockWords;
    int m_total = 0;
    bool m_paused = false;
};
