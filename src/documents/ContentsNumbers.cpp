/*
 * Works out the page numbers for a proposal's contents by laying a copy out on a PDF writer, and
 * keeps the last result. Both public calls go through of(), which asks holds() whether the kept
 * numbers still fit and calls keep() if not. A single instance serves the whole program, so it
 * remembers one document on one layout, and asking for another replaces them.
 */
#include "ContentsNumbers.h"

#include "DocumentPrinter.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>

namespace {

// What of the document's own settings moves its lines besides its text.
QString textOptionKey(const QTextDocument &document)
{
    const QTextOption option = document.defaultTextOption();
    QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(option.tabStopDistance())
                      .arg(int(option.wrapMode()))
                      .arg(int(option.alignment()))
                      .arg(int(option.flags()))
                      .arg(document.indentWidth())
                      .arg(document.useDesignMetrics());
    for (const QTextOption::Tab &tab : option.tabs())
        key += QStringLiteral(" %1/%2").arg(tab.position).arg(int(tab.type));
    return key;
}

ContentsNumbers &kept()
{
    static ContentsNumbers numbers;
    return numbers;
}

} // namespace

void ContentsNumbers::numberCopy(const QTextDocument &source,
                                 QTextDocument &copy,
                                 const QPageLayout &layout)
{
    if (PartMarks::hasContents(source))
        PartMarks::setContentsNumbers(copy, of(source, layout));
}

bool ContentsNumbers::areRight(const QTextDocument &source, const QPageLayout &layout)
{
    return !PartMarks::hasContents(source)
        || PartMarks::contentsNumbers(source) == of(source, layout);
}

// The reference is to the shared instance's numbers, so the next call for another document or
// layout changes what it refers to.
const PartMarks::Numbers &ContentsNumbers::of(const QTextDocument &source,
                                              const QPageLayout &layout)
{
    ContentsNumbers &numbers = kept();
    if (!numbers.holds(source, layout))
        numbers.keep(source, layout);
    return numbers.m_numbers;
}

bool ContentsNumbers::holds(const QTextDocument &source, const QPageLayout &layout) const
{
    // m_source is a QPointer and turns null when its document is destroyed, so a new document at
    // the same address is not taken for the old one.
    return m_source == &source && !m_changed && m_layout == layout && m_font == source.defaultFont()
        && m_textOption == textOptionKey(source);
}

void ContentsNumbers::keep(const QTextDocument &source, const QPageLayout &layout)
{
    // The writer needs somewhere to write, but only its page metrics are wanted, so the sink is
    // dropped on return.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter measure(&sink);
    measure.setPageLayout(layout);
    const std::unique_ptr<QTextDocument> pages = DocumentPrinter::paginate(source, &measure);
    m_numbers = PartMarks::contentsNumbers(*pages);
    // For the same document the connection already stands; connecting again would add a second one
    // at each recount.
    if (m_source != &source) {
        QObject::disconnect(m_changes);
        m_source = &source;
        m_changes = QObject::connect(
            &source, &QTextDocument::contentsChange, [this] { m_changed = true; });
    }
    m_changed = false;
    m_layout = layout;
    m_font = source.defaultFont();
    m_textOption = textOptionKey(source);
}
