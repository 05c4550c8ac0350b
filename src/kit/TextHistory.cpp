#include "TextHistory.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == u'\u2019';
}

bool isLineEnd(QChar c)
{
    return c == QChar::ParagraphSeparator || c == u'\n' || c == QChar::LineSeparator;
}

} // namespace

TextHistory::TextHistory(QTextDocument *document)
    : QObject(document)
    , m_document(document)
{
    connect(document, &QTextDocument::contentsChanged, this, &TextHistory::contentsChanged);
    connect(document, &QTextDocument::contentsChange, this, &TextHistory::contentsChange);
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_clock = [steady] { return steady->elapsed(); };
}

void TextHistory::aboutToType(const QString &text, QChar before)
{
    if (text.isEmpty())
        return;
    const qint64 now = m_clock();
    const bool paused = m_lastTyped >= 0 && now - m_lastTyped >= pause;
    m_lastTyped = now;
    // Within a word a pause is only a pause.
    if (paused && !(isWordCharacter(before) && isWordCharacter(text.front())))
        endStep();
}

void TextHistory::endStep()
{
    // The document joins an edit to the last one only while it counts as
    // modified since the last step boundary.
    m_document->setModified(false);
}

void TextHistory::contentsChange(int from, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_replaying || added <= 0)
        return;
    for (int i = from; i < from + added; ++i) {
        if (isLineEnd(m_document->characterAt(i))) {
            endStep();
            return;
        }
    }
}

void TextHistory::replay(const std::function<void()> &step)
{
    m_replaying = true;
    step();
    m_replaying = false;
    m_position = m_document->availableUndoSteps();
}

void TextHistory::format(const std::function<void()> &change)
{
    QTextCursor block(m_document);
    endStep();
    m_formatting = true;
    block.beginEditBlock();
    change();
    block.endEditBlock();
    m_formatting = false;
    endStep();
}

void TextHistory::markSaved()
{
    m_saved = m_position;
    // Typing after a save must start a step of its own, not join the last.
    m_document->setModified(false);
}

bool TextHistory::isChanged() const
{
    if (m_saved < 0)
        return true;
    const auto from = m_textSteps.begin() + std::min(m_saved, m_position);
    const auto to = m_textSteps.begin() + std::max(m_saved, m_position);
    return std::find(from, to, true) != to;
}

void TextHistory::contentsChanged()
{
    const int now = m_document->availableUndoSteps();
    if (m_replaying)
        return;
    if (!m_document->isUndoRedoEnabled() || now < m_position) {
        // Replaced without history (a new text was loaded): nothing leads
        // back to the saved state any more.
        m_textSteps.assign(size_t(now), true);
        m_position = now;
        m_saved = -1;
        return;
    }
    // A new edit drops the steps that could have been redone.
    if (m_saved > m_position)
        m_saved = -1;
    m_textSteps.resize(size_t(m_position));
    m_textSteps.resize(size_t(now), !m_formatting);
    m_position = now;
}
