/*
 * Answers the two Help commands with read-only windows, one filled from a Markdown resource and
 * one from the shortcut sheet. The constructor gives each ImplicitInstance the function that
 * builds its window; a command fetches the window with get() and hands it to show(). makeWindow()
 * only titles and places a window, so nothing appears before show() runs.
 */
#include "HelpMenu.h"

#include "content/StaticTextWin.h"
#include "kit/EditFieldPlus.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/MenuModel.h"
#include "kit/core/ShortcutSheet.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The README's Markdown as plain text: the marks go, and the lines a
// paragraph or list item was wrapped into are joined for the field to wrap.
QString plainText(const QString &markdown)
{
    QStringList paragraphs;
    bool joining = false;
    for (QString line : markdown.split(QLatin1Char('\n'))) {
        line.remove(QStringLiteral("**")).remove(QLatin1Char('`'));
        // Only marks at the start of a line followed by a space go; a number sign inside the text
        // stays.
        line.remove(QRegularExpression(QStringLiteral("^#+ ")));
        // A numbered item opens a paragraph of its own even without an empty line before it. "1.
        // Open the", "window" and "2. Type" become "1. Open the window" and "2. Type".
        const bool starts = QRegularExpression(QStringLiteral("^\\d+\\. ")).match(line).hasMatch();
        if (line.trimmed().isEmpty()) {
            joining = false;
        } else if (joining && !starts) {
            // joining is true only after a paragraph was appended, so last() has one to extend.
            paragraphs.last() += QLatin1Char(' ') + line.trimmed();
        } else {
            paragraphs.append(line.trimmed());
            joining = true;
        }
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace

// Only a reference to the context is kept, so the context must outlive this object.
HelpMenu::HelpMenu(const WindowContext &context)
    : m_context(context)
    , m_firstProposal([this] {
        StaticTextWin *window = makeWindow(QStringLiteral("Your First Proposal"));
        window->setContent(plainText(firstProposalText()));
        return window;
    })
    , m_shortcuts([this] {
        StaticTextWin *window = makeWindow(QStringLiteral("Keyboard Shortcuts"));
        const QString text = shortcutsText();
        window->setContent(text);
        // The keys stand in one column, just right of the longest command.
        EditFieldPlus *field = window->StaticTextField();
        const QFontMetrics metrics(field->font());
        int widest = 0;
        // Measures the part before the tab; a line without a tab, such as the heading, counts in
        // full.
        for (const QString &line : text.split(QLatin1Char('\n')))
            widest = qMax(widest, metrics.horizontalAdvance(line.section(QLatin1Char('\t'), 0, 0)));
        // The tab stop belongs to the whole field, so one distance has to clear the widest
        // command, with four letters' width as the gap.
        field->setTabStopDistance(widest + metrics.horizontalAdvance(QStringLiteral("xxxx")));
        return window;
    })
{
    addHandler(QStringLiteral("HelpFirstProposal"), [this] {
        show(m_firstProposal.get());
        return true;
    });
    addHandler(QStringLiteral("HelpKeyboardShortcuts"), [this] {
        show(m_shortcuts.get());
        return true;
    });
}

void HelpMenu::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("HelpFirstProposal"));
    menu.setEnabled(QStringLiteral("HelpKeyboardShortcuts"));
}

QString HelpMenu::firstProposalText()
{
    // Taken from the README by the build.
    QFile file(QStringLiteral(":/help/FirstProposal.md"));
    // Without the resource the text is empty, and the window opens with nothing in it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString HelpMenu::shortcutsText()
{
    QStringList lines { QStringLiteral("Keyboard Shortcuts") };
    lines += ShortcutSheet::lines();
    // These lines put a tab between command and key, because the window splits there to measure
    // its column.
    lines += { QStringLiteral("The menu bar\tF10"),
               QStringLiteral("A menu, an item\tAlt and the underlined letter, then the item's "
                              "underlined letter (pressed again, it moves to the next item "
                              "that shares it)") };
    return lines.join(QLatin1Char('\n'));
}

StaticTextWin *HelpMenu::makeWindow(const QString &title)
{
    auto *window = m_context.windows.adoptNew<StaticTextWin>(m_context);
    window->setTitle(title);
    window->resizeTo(600, 480);
    // Right of the palette, which floats over the left of the document area.
    window->moveTo(180, 8);
    return window;
}

void HelpMenu::show(StaticTextWin *window)
{
    // The window may be open already, or not shown yet because makeWindow() leaves that to this
    // method.
    if (window->isOpen())
        window->bringToFront();
    else
        window->showWindow();
}
