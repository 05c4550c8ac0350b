/*
 * Ties the Edit commands to one text widget and enables their menu items. withField finds the
 * widget's class at run time and calls a generic lambda with the typed pointer, so a command is
 * written once for three unrelated interfaces. The handlers test their conditions themselves and
 * return false when these fail, so they do not depend on enableMenuItems having run before.
 */
#include "TextFieldCommands.h"

#include "kit/core/MenuModel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <type_traits>

// The field is held as a bare pointer and not owned, so it must outlive the commands run through
// this object.
TextFieldCommands::TextFieldCommands(QWidget *field)
    : m_field(field)
{
    addHandler(QStringLiteral("EditUndo"), [this] { return undo(); });
    addHandler(QStringLiteral("EditRedo"), [this] { return redo(); });
    addHandler(QStringLiteral("EditCut"), [this] { return cut(); });
    addHandler(QStringLiteral("EditCopy"), [this] { return copy(); });
    addHandler(QStringLiteral("EditPaste"), [this] { return paste(); });
    addHandler(QStringLiteral("EditClear"), [this] { return clear(); });
}

// Accepts the same three classes, subclasses included, that withField casts to; a class added here
// alone would get only the fallback values.
bool TextFieldCommands::isTextField(const QWidget *widget)
{
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QLineEdit *>(widget);
}

namespace {

// Runs an action on the field as whichever of the framework's text widgets it is.
template<typename Action>
auto withField(QWidget *field,
               Action action,
               decltype(action(static_cast<QLineEdit *>(nullptr))) otherwise)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return action(plain);
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return action(rich);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return action(line);
    // Reached for a null field or another class. Callers pass the value that blocks a command:
    // true for isReadOnly(), false elsewhere.
    return otherwise;
}

// The branch has to be chosen at compile time, because QLineEdit has no textCursor() and the other
// two have no hasSelectedText().
template<typename Field> bool selectionOf(Field *field)
{
    if constexpr (std::is_same_v<Field, QLineEdit>)
        return field->hasSelectedText();
    else
        return field->textCursor().hasSelection();
}

template<typename Field> bool removeSelection(Field *field)
{
    // Without a selection del() would remove the character after the cursor, so clear() checks
    // hasSelection() first. For the other classes textCursor() returns a copy, but removing
    // through it still edits the document.
    if constexpr (std::is_same_v<Field, QLineEdit>)
        field->del();
    else
        field->textCursor().removeSelectedText();
    return true;
}

template<typename Field> bool undoAvailable(Field *field)
{
    if constexpr (std::is_same_v<Field, QLineEdit>)
        return field->isUndoAvailable();
    else
        return field->document()->isUndoAvailable();
}

template<typename Field> bool redoAvailable(Field *field)
{
    if constexpr (std::is_same_v<Field, QLineEdit>)
        return field->isRedoAvailable();
    else
        return field->document()->isRedoAvailable();
}

} // namespace

bool TextFieldCommands::hasSelection() const
{
    return withField(
        m_field, [](auto *field) { return selectionOf(field); }, false);
}

bool TextFieldCommands::isReadOnly() const
{
    return withField(
        m_field, [](auto *field) { return field->isReadOnly(); }, true);
}

// Any echo mode but Normal counts, so a field that shows nothing or masks only after editing
// refuses Cut and Copy as well. The multi-line classes have no echo mode and give false.
bool TextFieldCommands::isPassword() const
{
    auto *line = qobject_cast<QLineEdit *>(m_field);
    return line && line->echoMode() != QLineEdit::Normal;
}

bool TextFieldCommands::canUndo() const
{
    return !isReadOnly()
        && withField(
            m_field, [](auto *field) { return undoAvailable(field); }, false);
}

bool TextFieldCommands::canRedo() const
{
    return !isReadOnly()
        && withField(
            m_field, [](auto *field) { return redoAvailable(field); }, false);
}

bool TextFieldCommands::undo()
{
    if (!canUndo())
        return false;
    return withField(
        m_field,
        [](auto *field) {
            field->undo();
            return true;
        },
        false);
}

bool TextFieldCommands::redo()
{
    if (!canRedo())
        return false;
    return withField(
        m_field,
        [](auto *field) {
            field->redo();
            return true;
        },
        false);
}

// Items are only switched on here, so one that should be off must be off before the call.
void TextFieldCommands::enableMenuItems(MenuModel &menu)
{
    if (canUndo())
        menu.setEnabled(QStringLiteral("EditUndo"));
    if (canRedo())
        menu.setEnabled(QStringLiteral("EditRedo"));
    // Of these three, a selection in a password field enables only Clear, and one in a read-only
    // field only Copy.
    if (hasSelection()) {
        if (!isReadOnly() && !isPassword())
            menu.setEnabled(QStringLiteral("EditCut"));
        if (!isReadOnly())
            menu.setEnabled(QStringLiteral("EditClear"));
        if (!isPassword())
            menu.setEnabled(QStringLiteral("EditCopy"));
    }
    // Only text counts: a clipboard holding just an image leaves Paste off. paste() itself does
    // not look at the clipboard and returns true even when nothing was inserted.
    const QClipboard *clipboard = QApplication::clipboard();
    if (!isReadOnly() && clipboard && !clipboard->text().isEmpty())
        menu.setEnabled(QStringLiteral("EditPaste"));
}

bool TextFieldCommands::cut()
{
    if (isReadOnly() || isPassword() || !hasSelection())
        return false;
    return withField(
        m_field,
        [](auto *field) {
            field->cut();
            return true;
        },
        false);
}

bool TextFieldCommands::copy()
{
    if (isPassword() || !hasSelection())
        return false;
    return withField(
        m_field,
        [](auto *field) {
            field->copy();
            return true;
        },
        false);
}

bool TextFieldCommands::paste()
{
    if (isReadOnly())
        return false;
    return withField(
        m_field,
        [](auto *field) {
            field->paste();
            return true;
        },
        false);
}

bool TextFieldCommands::clear()
{
    if (isReadOnly() || !hasSelection())
        return false;
    return withField(
        m_field, [](auto *field) { return removeSelection(field); }, false);
}
