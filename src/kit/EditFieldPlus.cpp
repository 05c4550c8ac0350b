#include "EditFieldPlus.h"

#include "BlockLoader.h"
#include "SpellHighlighter.h"
#include "Spelling.h"
#include "kit/core/MenuModel.h"
#include "kit/core/PackedUnits.h"
#include "kit/core/SpellingWords.h"
#include "kit/core/TwoHalves.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>

#include <array>
#include <cstring>
#include <utility>

EditFieldPlus::EditFieldPlus(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_editing(this)
    , m_history(document())
{
    addHandler(QStringLiteral("EditSelectAll"), [this] { return selectWholeText(); });
    addHandler(QStringLiteral("EditUndo"), [this] { return undoStep(); });
    addHandler(QStringLiteral("EditRedo"), [this] { return redoStep(); });
}

bool EditFieldPlus::undoStep()
{
    if (isReadOnly() || !document()->isUndoAvailable())
        return false;
    m_history.replay([this] { undo(); });
    return true;
}

bool EditFieldPlus::redoStep()
{
    if (isReadOnly() || !document()->isRedoAvailable())
        return false;
    m_history.replay([this] { redo(); });
    return true;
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
    const int end = document()->characterCount() - 1;
    const int position = qBound(0, widgetPosition, end);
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
        const int middle = (low + high + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= modelPosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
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
    return modelPosition(cursor.selectionEnd()) - modelPosition(cursor.selectionStart());
}

void EditFieldPlus::setModelSelection(int start, int length)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(widgetPosition(start));
    cursor.setPosition(widgetPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

namespace {

// The text document takes these characters for its own line, paragraph and
// frame marks. The field holds each as a stand-in, a lone surrogate that no
// character of a file decodes to, so that it is saved as itself.
constexpr std::array<std::pair<char16_t, char16_t>, 4> standIns { {
    { 0x2028, 0xDC01 },
    { 0x2029, 0xDC02 },
    { 0xFDD0, 0xDC03 },
    { 0xFDD1, 0xDC04 },
} };

bool isStandIn(QChar c)
{
    return c.unicode() >= standIns.front().second && c.unicode() <= standIns.back().second;
}

QChar characterOf(QChar standIn)
{
    return QChar(standIns[standIn.unicode() - standIns.front().second].first);
}

// The document's block and line breaks in a widget text, tallied a block of
// characters at a time in a byte each: a loop the compiler does many
// characters at once.
qsizetype countBreaks(const QString &text)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    constexpr qsizetype block = 240; // at most 255, and whole vectors of 16 bytes
    qsizetype breaks = 0;
    for (qsizetype done = 0; done < size; done += block) {
        const qsizetype length = qMin(block, size - done);
        unsigned char inBlock = 0;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = data[done + i];
            inBlock += (c == u'\n') + (c == 0x2028) + (c == 0x2029);
        }
        breaks += inBlock;
    }
    return breaks;
}

char16_t standInFor(char16_t c)
{
    if (c < standIns.front().first)
        return c;
    for (const auto &[character, standIn] : standIns) {
        if (c == character)
            return standIn;
    }
    return c;
}

// Four plain ASCII units at a time: nothing to change in them.
bool plainUnits(const char16_t *at)
{
    return PackedUnits::printableUnits(PackedUnits::loadUnits(at));
}

bool changesInField(char16_t c)
{
    return c == u'\r' || standInFor(c) != c;
}

const char16_t *firstToChange(const char16_t *in, const char16_t *end)
{
    while (in < end) {
        if (end - in >= 4 && plainUnits(in))
            in += 4;
        else if (!changesInField(*in))
            ++in;
        else
            break;
    }
    return in;
}

// Every line end as one LF, the document's own marks as their stand-ins;
// gives the end of what was written.
char16_t *toWidgetUnits(const char16_t *in, const char16_t *end, char16_t *out)
{
    while (in < end) {
        if (end - in >= 4 && plainUnits(in)) {
            out = std::copy(in, in + 4, out);
            in += 4;
            continue;
        }
        const char16_t c = *in++;
        if (c == u'\r') {
            *out++ = u'\n';
            if (in < end && *in == u'\n')
                ++in;
        } else {
            *out++ = standInFor(c);
        }
    }
    return out;
}

// The characters back for their stand-ins, without a copy of a text that
// holds none.
void restoreStandIns(QString &text)
{
    const qsizetype first = std::find_if(text.cbegin(), text.cend(), isStandIn) - text.cbegin();
    if (first == text.size())
        return;
    for (auto c = text.begin() + first; c != text.end(); ++c) {
        if (isStandIn(*c))
            *c = characterOf(*c);
    }
}

} // namespace

QString EditFieldPlus::toWidgetText(const QString &modelText)
{
    // A text with nothing to change is taken as it is; another is made anew
    // in one pass, a large one in two halves at once.
    const char16_t *const begin = QStringView(modelText).utf16();
    const char16_t *const end = begin + modelText.size();
    const char16_t *const first = firstToChange(begin, end);
    if (first == end)
        return modelText;
    QString text(modelText.size(), Qt::Uninitialized);
    char16_t *const out = reinterpret_cast<char16_t *>(text.data());
    char16_t *const firstOut = std::copy(begin, first, out);
    if (end - first < TwoHalves::minimumSize) {
        text.truncate(toWidgetUnits(first, end, firstOut) - out);
        return text;
    }
    // Parted where no CR LF pair is split; the second half is put where it
    // would be if the first lost no CR, then moved to the first's end.
    const char16_t *middle = first + (end - first) / 2;
    while (middle < end && middle[-1] == u'\r')
        ++middle;
    char16_t *const secondOut = out + (middle - begin);
    char16_t *firstEnd = nullptr;
    char16_t *secondEnd = nullptr;
    TwoHalves::run([&] { firstEnd = toWidgetUnits(first, middle, firstOut); },
                   [&] { secondEnd = toWidgetUnits(middle, end, secondOut); });
    std::memmove(firstEnd, secondOut, size_t(secondEnd - secondOut) * sizeof *out);
    text.truncate(firstEnd - out + (secondEnd - secondOut));
    return text;
}

QString EditFieldPlus::toModelText(QString widgetText)
{
    // The separators here are the document's own block and line breaks.
    const auto isBreak = [](char16_t c) { return c == u'\n' || c == 0x2028 || c == 0x2029; };
    const qsizetype size = widgetText.size();
    const qsizetype grown = size + countBreaks(widgetText);
    // Widened where it lies, from the end backwards: a text of its own, as
    // the document's raw text is, grows without a second copy of 20 MB for a
    // 10 MB document. Every break still ahead keeps the output behind its
    // input; before the first one the characters stay where they are.
    widgetText.resize(grown);
    auto *data = reinterpret_cast<char16_t *>(widgetText.data());
    qsizetype in = size;
    qsizetype out = grown;
    while (out > in) {
        const char16_t c = data[--in];
        if (c != u'\n' && c < 0x2028) {
            data[--out] = c;
        } else if (isBreak(c)) {
            data[--out] = u'\n';
            data[--out] = u'\r';
        } else {
            data[--out] = isStandIn(c) ? characterOf(c).unicode() : c;
        }
    }
    for (qsizetype i = 0; i < in; ++i) {
        if (isStandIn(data[i]))
            data[i] = characterOf(data[i]).unicode();
    }
    return widgetText;
}

QString EditFieldPlus::modelText() const
{
    // The raw text: toPlainText() would turn no-break spaces into spaces.
    return toModelText(document()->toRawText());
}

void EditFieldPlus::setModelText(const QString &text)
{
    setWidgetText(toWidgetText(text));
}

void EditFieldPlus::setWidgetText(const QString &text)
{
    // The steps setPlainText() takes around the document's own loading: the
    // caret's format kept, the caret at the start, the text unmodified.
    const QTextCharFormat format = textCursor().charFormat();
    deliverPendingResize();
    if (!BlockLoader::load(document(), text, format)) {
        setPlainText(text);
        return;
    }
    QTextCursor start(document());
    start.setCharFormat(format);
    setTextCursor(start);
    document()->setModified(false);
}

void EditFieldPlus::deliverPendingResize()
{
    // A hidden field takes its size when first shown, and a new width lays
    // out every block again, giving each line a layout of its own: a fifth
    // of a second and 300 MB for a million lines. Taken now, while the text
    // is the old one, the width is settled before the new text comes in. The
    // viewport, which the field sizes, reports its own resize to the field.
    for (QWidget *widget : { static_cast<QWidget *>(this), viewport() }) {
        if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
            continue;
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

void EditFieldPlus::setColors(const QColor &text, const QColor &background)
{
    QPalette colors = palette();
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
    updateGeometry();
}

namespace {

// Undo and Redo are bound to keys held with Ctrl, Alt or Meta, or to keys
// that type nothing; a typed character is neither, and matching a key asks
// the platform for its whole list of bindings.
bool typesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isUndoKey(const QKeyEvent *event)
{
    return !typesCharacter(event) && event->matches(QKeySequence::Undo);
}

bool isRedoKey(const QKeyEvent *event)
{
    if (typesCharacter(event))
        return false;
    const QKeyCombination key = event->keyCombination();
    return event->matches(QKeySequence::Redo)
        || key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)
        || key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

} // namespace

bool EditFieldPlus::event(QEvent *event)
{
    // Undo and Redo keys belong to the menu items, which keep the saved
    // state and the enabling in step; the field would take them itself.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isUndoKey(key) || isRedoKey(key)) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void EditFieldPlus::keyPressEvent(QKeyEvent *event)
{
    // Without a menu item to take them, the keys still go through the steps.
    if (isUndoKey(event) || isRedoKey(event)) {
        if (isUndoKey(event))
            undoStep();
        else
            redoStep();
        event->accept();
        return;
    }
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && m_singleLine) {
        Q_EMIT returnPressed();
        event->accept();
        return;
    }
    if (!isReadOnly()) {
        const QString typed = isReturn ? QString(QChar::ParagraphSeparator) : event->text();
        if (isReturn || (!typed.isEmpty() && typed.front().isPrint())) {
            const int at = textCursor().selectionStart();
            m_history.aboutToType(typed, at > 0 ? document()->characterAt(at - 1) : QChar());
        }
    }
    if (isReturn && (event->modifiers() & Qt::ShiftModifier)) {
        // A soft line break would be a line end the documents do not know.
        textCursor().insertBlock();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditFieldPlus::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu key opens the menu at the insertion point.
    const int position = event->reason() == QContextMenuEvent::Mouse
        ? cursorForPosition(event->pos()).position()
        : textCursor().position();
    QMenu *menu = contextMenuAt(position);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditFieldPlus::setSpelling(Spelling *spelling)
{
    if (m_spelling || !spelling)
        return;
    m_spelling = spelling;
    m_highlighter = new SpellHighlighter(this, *spelling);
}

std::pair<int, int> EditFieldPlus::shownBlockNumbers() const
{
    const int height = viewport()->height();
    int first = firstVisibleBlock().blockNumber();
    int last = first;
    visitShownBlocks([&](const QTextBlock &block, const QRectF &rect) {
        last = block.blockNumber();
        return rect.bottom() < height;
    });
    return { first, last };
}

void EditFieldPlus::visitShownBlocks(
    const std::function<bool(const QTextBlock &, const QRectF &)> &visit) const
{
    // Each block lies below the one before: asked for on its own, the
    // field finds a block's place by walking down from the first shown.
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid())
        return;
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QRectF first = blockRect(block);
    qreal top = first.top();
    for (; block.isValid(); block = block.next()) {
        const QRectF own = layout->blockBoundingRect(block);
        const QRectF rect(first.left(), top, own.width(), own.height());
        if (!visit(block, rect))
            return;
        top += own.height();
    }
}

QRectF EditFieldPlus::blockRect(const QTextBlock &block) const
{
    return blockBoundingGeometry(block).translated(contentOffset());
}

void EditFieldPlus::paintEvent(QPaintEvent *event)
{
    const QList<QRect> waves
        = m_highlighter ? m_highlighter->wavesWithin(event->region()) : QList<QRect>();
    QPlainTextEdit::paintEvent(event);
    if (m_highlighter)
        m_highlighter->paintWaves(viewport(), waves);
}

void EditFieldPlus::addSpellingItems(QMenu *menu, int position)
{
    if (!m_highlighter || isReadOnly() || !m_highlighter->isMarked(position))
        return;
    const QTextBlock block = document()->findBlock(position);
    const SpellingWords::Span span = SpellingWords::at(block.text(), position - block.position());
    if (span.length == 0)
        return;
    const int start = block.position() + span.start;
    const QString word = block.text().mid(span.start, span.length);
    QAction *first = menu->actions().value(0);
    auto add = [&](const QString &text, const std::function<void()> &run) {
        auto *action = new QAction(text, menu);
        connect(action, &QAction::triggered, this, run);
        menu->insertAction(first, action);
    };
    for (const QString &suggestion : m_spelling->suggestions(word)) {
        add(suggestion, [this, start, length = span.length, suggestion] {
            QTextCursor cursor(document());
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            cursor.insertText(suggestion);
        });
    }
    Spelling *spelling = m_spelling;
    add(QStringLiteral("Ignore"), [spelling, word] { spelling->ignore(word); });
    add(QStringLiteral("Add to Dictionary"), [spelling, word] { spelling->addToDictionary(word); });
    menu->insertSeparator(first);
}

QMenu *EditFieldPlus::contextMenuAt(int position)
{
    QMenu *menu = createStandardContextMenu();
    // The framework's own Undo and Redo would bypass the saved state.
    for (QAction *original : menu->actions()) {
        const bool isUndo = original->objectName() == QLatin1String("edit-undo");
        if (!isUndo && original->objectName() != QLatin1String("edit-redo"))
            continue;
        auto *action = new QAction(original->text(), menu);
        action->setEnabled(original->isEnabled());
        connect(action, &QAction::triggered, this, [this, isUndo] {
            if (isUndo)
                undoStep();
            else
                redoStep();
        });
        menu->insertAction(original, action);
        menu->removeAction(original);
    }
    addSpellingItems(menu, position);
    return menu;
}

QMimeData *EditFieldPlus::createMimeDataFromSelection() const
{
    // Other programs get the characters, not the field's stand-ins.
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    restoreStandIns(text);
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}

void EditFieldPlus::insertFromMimeData(const QMimeData *source)
{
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
    const int height
        = fontMetrics().height() + 2 * (frameWidth() + int(document()->documentMargin()));
    return { QPlainTextEdit::sizeHint().width(), height };
}
