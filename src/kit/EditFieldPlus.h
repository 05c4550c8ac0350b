#pragma once

#include "TextFieldCommands.h"
#include "TextHistory.h"
#include "kit/core/CommandTarget.h"

#include <QPlainTextEdit>
#include <functional>

class QMenu;
class SpellHighlighter;
class Spelling;

// The program's text field. Besides the framework's editing commands it
// serves Select All, Undo and Redo. The text it hands out and takes in uses CR LF line
// ends, as the documents do; inside the widget a line end is a block break.
class EditFieldPlus : public QPlainTextEdit, public CommandTarget
{
    Q_OBJECT

public:
    explicit EditFieldPlus(QWidget *parent = nullptr);

    bool handleCommand(const QString &name, int index) override;
    void enableMenuItems(MenuModel &menu) override;

    QString modelText() const;
    // CR LF, a lone CR and a lone LF all become a line end.
    void setModelText(const QString &text);
    // As setPlainText(), lines parted by LF: a long text loads in one pass.
    void setWidgetText(const QString &text);

    // Text colour on a background colour, by palette: a style sheet would
    // make the field's background transparent, so that every keystroke
    // repaints the windows behind it.
    void setColors(const QColor &text, const QColor &background);

    // One line only: Return and Enter are not typed but reported.
    void setSingleLine(bool on);
    bool isSingleLine() const { return m_singleLine; }

    static QString toWidgetText(const QString &modelText);
    static QString toModelText(QString widgetText);

    // Positions in the model's text, where a line end counts two characters,
    // against the widget's, where it is one block break. A model position
    // inside a line end falls on the break.
    int modelPosition(int widgetPosition) const;
    int widgetPosition(int modelPosition) const;
    int modelLength() const;
    int modelSelectionStart() const;
    int modelSelectionLength() const;
    void setModelSelection(int start, int length);

    // Whether the characters differ from those of the last markSaved():
    // undoing back to that state makes them equal again.
    bool isChangedSinceSave() const { return m_history.isChanged(); }
    void markSaved() { m_history.markSaved(); }
    // Applies a formatting change to the text as one undoable step.
    void format(const std::function<void()> &change) { m_history.format(change); }
    // The clock that times pauses in typing, for the undo steps.
    void setTypingClock(TextHistory::Clock clock) { m_history.setClock(std::move(clock)); }
    bool undoStep();
    bool redoStep();

    // Marks misspelled words from now on.
    void setSpelling(Spelling *spelling);
    SpellHighlighter *spellHighlighter() const { return m_highlighter; }
    // The first and last blocks with a line on screen.
    std::pair<int, int> shownBlockNumbers() const;
    // Where a block lies on the viewport.
    QRectF blockRect(const QTextBlock &block) const;
    // The blocks from the first shown on, with where each lies, until
    // visit answers false.
    void
    visitShownBlocks(const std::function<bool(const QTextBlock &, const QRectF &)> &visit) const;
    using QPlainTextEdit::firstVisibleBlock;

    // The menu a right click or the menu key opens at a widget position:
    // the spelling of a marked word there, then the editing commands.
    virtual QMenu *contextMenuAt(int position);

Q_SIGNALS:
    void returnPressed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool selectWholeText();
    void deliverPendingResize();
    void addSpellingItems(QMenu *menu, int position);

    TextFieldCommands m_editing;
    TextHistory m_history;
    Spelling *m_spelling = nullptr;
    SpellHighlighter *m_highlighter = nullptr;
    bool m_singleLine = false;
};
