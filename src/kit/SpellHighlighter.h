#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QTimer>

class EditFieldPlus;
class QRect;
class QPoint;
class QRegion;
class QTextBlock;
class QTextLayout;
class QTextLine;
class QWidget;
class Spelling;

// Marks misspelled words of a field with a red wavy underline. Only the
// lines on screen are checked: a change checks the lines it touched, and
// lines scrolled into view are checked when they appear, so a long text
// costs no more to load or type in than a short one. (A syntax highlighter
// would walk every line of a text on loading it.) The marks are kept with
// each line and drawn over the text: formats set on a line's layout make the
// plain text field relayout and repaint everything it shows.
class SpellHighlighter : public QObject
{
    Q_OBJECT

public:
    SpellHighlighter(EditFieldPlus *field, Spelling &spelling);

    // Whether the word at a position of the field's text carries a mark.
    bool isMarked(int position) const;
    // Checks the lines now on screen that are not checked yet.
    void checkShown();
    // Where the waves under the marks of the lines within area of the
    // viewport go, and only there: a keystroke repaints a line or two.
    // Lines not checked yet are checked first. Asked for before the field
    // draws its text: finding a wave's place shapes the glyphs of its line,
    // and the drawing then uses them instead of shaping the line again.
    QList<QRect> wavesWithin(const QRegion &area);
    // Draws the waves over the text drawn.
    void paintWaves(QWidget *surface, const QList<QRect> &waves);

    struct Mark
    {
        int start;
        int length;
        bool operator==(const Mark &other) const = default;
    };

private:
    // Where the wave under the part of a mark on a line goes; empty when
    // the mark is not on the line.
    static QRect waveRect(const QTextLine &line, const Mark &mark, QPoint origin);
    void contentsChange(int position, int removed, int added);
    void check(const QTextBlock &block);
    // Brings the marks of a checked block up to date after a change inside
    // it; false when the block must be checked whole.
    bool checkAround(const QTextBlock &block, int offset, int removed, int added);
    bool isChecked(const QTextBlock &block) const;
    int lastLikelyShown() const;
    const QPixmap &waveTile(qreal ratio) const;
    void scheduleCheck();

    EditFieldPlus *m_field;
    Spelling &m_spelling;
    QTimer m_check;
    // While set, the field repaints what is checked without being asked.
    bool m_quiet = false;
    // The document's blocks as of the last change.
    int m_blockCount = 0;
    mutable QPixmap m_waveTile;
    // Layouts whose glyphs are kept while the field draws them.
    QList<QTextLayout *> m_kept;
};
