#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QTextDocument;

// Follows a text field's undo history step by step and remembers which steps
// changed characters, so that undoing or redoing back to the saved state
// makes the text unchanged again while formatting never counts as a change.
class TextHistory : public QObject
{
    Q_OBJECT

public:
    explicit TextHistory(QTextDocument *document);

    // Runs the document's undo or redo: no new step, only a move.
    void replay(const std::function<void()> &step);
    // Runs a formatting change as one undo step that leaves the characters.
    void format(const std::function<void()> &change);

    void markSaved();
    bool isChanged() const;

private:
    void contentsChanged();

    QTextDocument *m_document;
    // One entry per command of the document's undo stack: true when it
    // changed characters.
    std::vector<bool> m_textSteps;
    int m_position = 0;
    // -1 once the saved state has been cut off the history.
    int m_saved = 0;
    bool m_replaying = false;
    bool m_formatting = false;
};
