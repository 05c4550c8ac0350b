#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTimer>

class EditFieldPlus;
class Spelling;

// Marks misspelled words of a field with a red wavy underline. Only the
// lines on screen are checked: a change checks the lines it touched, and
// lines scrolled into view are checked when they appear, so a long text
// costs no more to type in than a short one.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    SpellHighlighter(EditFieldPlus *field, Spelling &spelling);

    // Whether the word at a position of the field's text carries a mark.
    bool isMarked(int position) const;
    // Checks the lines now on screen that are not checked yet.
    void checkShown();

protected:
    void highlightBlock(const QString &text) override;

private:
    bool isShown(int blockNumber) const;
    void scheduleCheck();

    EditFieldPlus *m_field;
    Spelling &m_spelling;
    QTextCharFormat m_mark;
    QTimer m_check;
};
