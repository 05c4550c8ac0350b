#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QTextDocument;

// Follows a text field's undo history step by step and remembers which steps
// changed characters, so that undoing or redoing back to the saved state
// makes the text unchanged again while formatting never counts as a change.
//
// Typing is undone in steps as word processors take them: a step ends at a
// line end, at a word's end after a pause, and at every formatting change.
class TextHistory : public QObject
{
    Q_OBJECT

public:
    // Milliseconds without typing that end a step at a word boundary.
    static constexpr qint64 pause = 1000;
    using Clock = std::function<qint64()>;

    explicit TextHistory(QTextDocument *document);

    // Told before the field types text after the character before the
    // caret; a step ends here after a pause between words.
    void aboutToType(const QString &text, QChar before);
    // The milliseconds typing is timed by; a steady clock unless set.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Runs the document's undo or redo: no new step, only a move.
    void replay(const std::function<void()> &step);
    // Runs a formatting change as one undo step that leaves the characters.
    void format(const std::function<void()> &change);

    void markSaved();
    bool isChanged() const;

private:
    void contentsChanged();
    void contentsChange(int from, int removed, int added);
    // The next edit starts a step of its own.
    void endStep();

    QTextDocument *m_document;
    // One entry per command of the document's undo stack: true when it
    // changed characters.
    std::vector<bool> m_textSteps;
    int m_position = 0;
    // -1 once the saved state has been cut off the history.
    int m_saved = 0;
    bool m_replaying = false;
    bool m_formatting = false;
    Clock m_clock;
    qint64 m_lastTyped = -1;
};
