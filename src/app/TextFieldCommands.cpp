/*
 * Offers cut, copy, paste and clear for one text widget of any of three Qt classes, finding the
 * class by a cast at each call. The constructor registers a handler per command, and
 * enableMenuItems() enables the matching menu items under nearly the same conditions. Each handler
 * tests its conditions again and returns false when it leaves the field alone.
 */
#include "TextFieldCommands.h"

#include "MenuModel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

TextFieldCommands::TextFieldCommands(QWidget *field)
    : m_field(field)
{
    addHandler(QStringLiteral("EditCut"), [this] { return cut(); });
    addHandler(QStringLiteral("EditCopy"), [this] { return copy(); });
    addHandler(QStringLiteral("EditPaste"), [this] { return paste(); });
    addHandler(QStringLiteral("EditClear"), [this] { return clear(); });
}

bool TextFieldCommands::isTextField(const QWidget *widget)
{
    // QPlainTextEdit does not derive from QTextEdit, so each of the three classes needs its own
    // cast here and in the methods below.
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QLineEdit *>(widget);
}

bool TextFieldCommands::hasSelection() const
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        return plain->textCursor().hasSelection();
    if (auto *rich = qobject_cast<QTextEdit *>(m_field))
        return rich->textCursor().hasSelection();
    if (auto *line = qobject_cast<QLineEdit *>(m_field))
        return line->hasSelectedText();
    return false;
}

bool TextFieldCommands::isReadOnly() const
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        return plain->isReadOnly();
    if (auto *rich = qobject_cast<QTextEdit *>(m_field))
        return rich->isReadOnly();
    if (auto *line = qobject_cast<QLineEdit *>(m_field))
        return line->isReadOnly();
    // Any other widget counts as read-only, which rules out cut, paste and clear.
    return true;
}

bool TextFieldCommands::isPassword() const
{
    auto *line = qobject_cast<QLineEdit *>(m_field);
    // Every echo mode but Normal counts, including the one that shows nothing at all.
    return line && line->echoMode() != QLineEdit::Normal;
}

// Only enables items; those whose conditions fail keep the state they had.
void TextFieldCommands::enableMenuItems(MenuModel &menu)
{
    if (hasSelection()) {
        if (!isReadOnly() && !isPassword())
            menu.setEnabled(QStringLiteral("EditCut"));
        // Clear is allowed in a password field, since it puts nothing on the clipboard, unlike cut
        // and copy.
        if (!isReadOnly())
            menu.setEnabled(QStringLiteral("EditClear"));
        if (!isPassword())
            menu.setEnabled(QStringLiteral("EditCopy"));
    }
    const QClipboard *clipboard = QApplication::clipboard();
    // Paste needs text on the clipboard to be enabled here, while paste() itself checks only that
    // the field can be edited.
    if (!isReadOnly() && clipboard && !clipboard->text().isEmpty())
        menu.setEnabled(QStringLiteral("EditPaste"));
}

bool TextFieldCommands::cut()
{
    if (isReadOnly() || isPassword() || !hasSelection())
        return false;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        plain->cut();
    else if (auto *rich = qobject_cast<QTextEdit *>(m_field))
        rich->cut();
    else if (auto *line = qobject_cast<QLineEdit *>(m_field))
        line->cut();
    return true;
}

bool TextFieldCommands::copy()
{
    if (isPassword() || !hasSelection())
        return false;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        plain->copy();
    else if (auto *rich = qobject_cast<QTextEdit *>(m_field))
        rich->copy();
    else if (auto *line = qobject_cast<QLineEdit *>(m_field))
        line->copy();
    return true;
}

bool TextFieldCommands::paste()
{
    if (isReadOnly())
        return false;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        plain->paste();
    else if (auto *rich = qobject_cast<QTextEdit *>(m_field))
        rich->paste();
    else if (auto *line = qobject_cast<QLineEdit *>(m_field))
        line->paste();
    return true;
}

bool TextFieldCommands::clear()
{
    if (isReadOnly() || !hasSelection())
        return false;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field)) {
        // textCursor() returns a copy, but removing its selection edits the document itself, and
        // the clipboard stays as it was.
        plain->textCursor().removeSelectedText();
    } else if (auto *rich = qobject_cast<QTextEdit *>(m_field)) {
        rich->textCursor().removeSelectedText();
    } else if (auto *line = qobject_cast<QLineEdit *>(m_field)) {
        // Without a selection del() would delete the character right of the cursor; the check at
        // the top prevents that.
        line->del();
    }
    return true;
}
