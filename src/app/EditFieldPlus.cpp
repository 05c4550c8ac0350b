/*
 * A plain text field whose callers count a line end as two characters, CR LF, while the widget
 * counts one. Selections pass through modelPosition() and widgetPosition(), and whole texts
 * through toWidgetText() and toModelText(), so callers need not know the widget's own positions.
 * Commands go to the field's own handlers first and then to m_editing. In single-line mode Return
 * becomes a signal and pasted line ends become spaces.
 */
#include "EditFieldPlus.h"

#include "app/core/MenuModel.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

EditFieldPlus::EditFieldPlus(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_editing(this)
{
    // Undo is never offered, so the field keeps no undo history either.
    setUndoRedoEnabled(false);
    addHandler(QStringLiteral("EditSelectAll"), [this] { return selectWholeText(); });
}

bool EditFieldPlus::handleCommand(const QString &name, int index)
{
    return CommandTarget::handleCommand(name, index) || m_editing.handleCommand(name, index);
}

void EditFieldPlus::enableMenuItems(MenuModel &menu)
{
    m_editing.enableMenuItems(menu);
    menu.setEnabled(QStringLiteral("EditSelectAll"));
}

bool EditFieldPlus::selectWholeText()
{
    setModelSelection(0, modelLength());
    return true;
}

int EditFieldPlus::modelPosition(int widgetPosition) const
{
    // The count includes the separator that ends the last block, so the last cursor position is
    // one less.
    const int end = document()->characterCount() - 1;
    const int position = qBound(0, widgetPosition, end);
    // Each block before this one adds a character. In "ab" and "cd" on two lines, widget position
    // 3 is the start of block 1 and becomes 4.
    return position + document()->findBlock(position).blockNumber();
}

int EditFieldPlus::widgetPosition(int modelPosition) const
{
    // The last block whose model start is at or before the position: block n
    // starts n characters later in the model than in the widget.
    const QTextDocument *doc = document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        // Rounds up so that the search ends: with low 0 and high 1 it tries 1, where rounding down
        // would try 0 for ever.
        const int middle = (low + high + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= modelPosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    // With "ab" and "cd", position 4 finds block 1 and offset 0, which gives widget position 3.
    // Position 3, between CR and LF, stays in block 0 with offset 3 and is cut to 2, the end of
    // the line.
    const int offset = modelPosition - (block.position() + low);
    return block.position() + qBound(0, offset, block.length() - 1);
}

int EditFieldPlus::modelLength() const
{
    return modelPosition(document()->characterCount() - 1);
}

int EditFieldPlus::modelSelectionStart() const
{
    return modelPosition(textCursor().selectionStart());
}

int EditFieldPlus::modelSelectionLength() const
{
    const QTextCursor cursor = textCursor();
    // Both ends are converted before subtracting, so a line end inside the selection counts as
    // two.
    return modelPosition(cursor.selectionEnd()) - modelPosition(cursor.selectionStart());
}

void EditFieldPlus::setModelSelection(int start, int length)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(widgetPosition(start));
    // The end is converted on its own, because a model length can cover fewer widget characters.
    // Positions past the end are cut to the end of the text.
    cursor.setPosition(widgetPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString EditFieldPlus::toWidgetText(const QString &modelText)
{
    QString text = modelText;
    // The pairs must go first; otherwise each CR LF would turn into two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString EditFieldPlus::toModelText(const QString &widgetText)
{
    QString text = widgetText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Comes last, when both separators have become line feeds, so that each of them is widened to
    // CR LF too.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString EditFieldPlus::modelText() const
{
    // The raw text: toPlainText() would turn no-break spaces into spaces.
    return toModelText(document()->toRawText());
}

void EditFieldPlus::setModelText(const QString &text)
{
    setPlainText(toWidgetText(text));
}

void EditFieldPlus::setColors(const QColor &text, const QColor &background)
{
    QPalette colors = palette();
    // All three groups are set so that the colors stay when the window is inactive or the field is
    // disabled.
    for (QPalette::ColorGroup group :
         { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        colors.setColor(group, QPalette::Text, text);
        colors.setColor(group, QPalette::Base, background);
    }
    setPalette(colors);
}

void EditFieldPlus::setSingleLine(bool on)
{
    m_singleLine = on;
    setLineWrapMode(on ? NoWrap : WidgetWidth);
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setTabChangesFocus(on || tabChangesFocus());
    // sizeHint() depends on the mode, so the layout has to ask for it again.
    updateGeometry();
}

void EditFieldPlus::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && m_singleLine) {
        Q_EMIT returnPressed();
        event->accept();
        return;
    }
    if (isReturn && (event->modifiers() & Qt::ShiftModifier)) {
        // A soft line break would be a line end the documents do not know.
        textCursor().insertBlock();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditFieldPlus::insertFromMimeData(const QMimeData *source)
{
    // Only plain text is taken; pictures and formatting are left out.
    if (!source->hasText())
        return;
    QString text = toWidgetText(source->text());
    if (m_singleLine)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    textCursor().insertText(text);
}

QSize EditFieldPlus::sizeHint() const
{
    if (!m_singleLine)
        return QPlainTextEdit::sizeHint();
    // One line of text plus frame and margin above and below: a font height of 16, a frame of 1
    // and a margin of 4 give 26.
    const int height
        = fontMetrics().height() + 2 * (frameWidth() + int(document()->documentMargin()));
    return { QPlainTextEdit::sizeHint().width(), height };
}
