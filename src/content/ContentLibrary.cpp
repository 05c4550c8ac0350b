/*
 * Ties the items of ContentMap to commands and opens the window that suits the shape of the chosen
 * item. The show methods work out the title first, then the path, then read the file, and adopt a
 * window only after that, so a text that stops the method leaves no empty window behind. Shipped
 * texts are decoded as Mac OS Roman, while worksheets and notes go through TextFile::read, whose
 * decoded result is handed to the window for its later save. Except for tables, the title decides
 * whether a text is open already.
 */
#include "ContentLibrary.h"

#include "ContentFiles.h"
#include "EditTextWin.h"
#include "SplitTextWindow.h"
#include "StaticTextWin.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/ContentMap.h"
#include "kit/core/ExampleTable.h"
#include "kit/core/MenuModel.h"
#include "kit/core/MenuTable.h"
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"
#include "tools/databaseWindow.h"

#include <QFileInfo>

namespace {

// The shipped read-only texts are Mac OS Roman.
bool readShippedText(const QString &path, QString *text, QString *error)
{
    // On failure the caller's text is left as it was and the reason is in error.
    QByteArray bytes;
    if (!TextFile::readBytes(path, &bytes, error))
        return false;
    *text = TextCoding::decodeMacRoman(bytes);
    return true;
}

// The error is a sentence of its own after the full stop, so it should read as one.
QString cannotShow(const QString &title, const QString &error)
{
    return QStringLiteral("\u201C%1\u201D cannot be shown. %2").arg(title, error);
}

// A worksheet or the notes: a file that exists but cannot be read gives a
// message and no window, so closing cannot overwrite it with an empty text.
bool readUserText(Desktop &desktop,
                  QWidget *parent,
                  const QString &path,
                  const QString &title,
                  TextCoding::Decoded *text)
{
    QString error;
    // A file that does not exist yet passes as success and leaves the text as the caller made it,
    // so a first worksheet starts out empty. Only an existing file that fails to read stops the
    // caller.
    if (QFileInfo::exists(path) && !TextFile::read(path, text, &error)) {
        desktop.message(parent, cannotShow(title, error));
        return false;
    }
    return true;
}

} // namespace

ContentLibrary::ContentLibrary(const WindowContext &context)
    : m_context(context)
{
    for (const ContentItem &item : ContentMap::items()) {
        // The handler holds a reference to the item, not a copy, so the list behind
        // ContentMap::items() must stay in place for as long as this object takes commands.
        addHandler(item.command, [this, &item] {
            switch (item.shape) {
            case ContentItem::ReadOnlyText:
                showStaticWindow(item.kind, item.component);
                break;
            case ContentItem::Background:
                showSplitTextWindow(item.group, item.topic);
                break;
            case ContentItem::Notes:
                showNotes();
                break;
            case ContentItem::Table:
                showExampleTable(item);
                break;
            }
            // True goes back whether or not a window came up.
            return true;
        });
    }
}

QString ContentLibrary::getTextFile(const QString &folder, const QString &name)
{
    return ContentFiles::readPath(m_context, folder, name);
}

QString ContentLibrary::putTextFile(const QString &folder, const QString &name)
{
    return ContentFiles::writePath(m_context, folder, name);
}

void ContentLibrary::showStaticWindow(const QString &kind, const QString &component)
{
    const QString title = ContentMap::staticTitle(kind, component);
    if (m_context.windows.findWindowByTitle(title))
        return;
    const QString file = getTextFile(kind, component);
    // The beep has been given by now, so no message follows.
    if (file.isEmpty())
        return;
    QString text;
    QString error;
    if (!readShippedText(file, &text, &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(), cannotShow(title, error));
        return;
    }
    auto *window = m_context.windows.adoptNew<StaticTextWin>(m_context);
    window->setTitle(title);
    window->setContent(text);
    window->showWindow();
}

void ContentLibrary::showSplitTextWindow(const QString &group, const QString &topic)
{
    const QString folder = ContentMap::backgroundFolder(group, topic);
    const QString title = ContentMap::backgroundTitle(group, topic);
    if (m_context.windows.findWindowByTitle(title))
        return;
    const QString advicePath = getTextFile(folder, QStringLiteral("Static"));
    if (advicePath.isEmpty())
        return;
    const QString worksheetPath = getTextFile(folder, QStringLiteral("Editable"));
    TextCoding::Decoded worksheet;
    // The worksheet is read before the advice because its failure ends the method: a window opened
    // without the user's text would write an empty one over the file when it closes.
    if (!readUserText(
            m_context.desktop, m_context.windows.dialogParent(), worksheetPath, title, &worksheet))
        return;
    QString advice;
    QString error;
    // Advice that cannot be read does not stop the window. After the message the advice stays
    // empty and the worksheet opens for work as usual.
    if (!readShippedText(advicePath, &advice, &error))
        m_context.desktop.message(m_context.windows.dialogParent(),
                                  cannotShow(title + QStringLiteral(" advice"), error));
    auto *window = m_context.windows.adoptNew<SplitTextWindow>(m_context);
    window->setTitle(title);
    window->load(advice, worksheet);
    // Saving and the recovery copy both find their file through this folder, so it must be set
    // before the user can type.
    window->setHidePath(folder);
    window->showWindow();
}

void ContentLibrary::showNotes()
{
    const QString title = QStringLiteral("Notes");
    if (m_context.windows.findWindowByTitle(title))
        return;
    // The title doubles as folder and file name: the notes are the file Notes in the folder Notes.
    const QString path = getTextFile(title, title);
    if (path.isEmpty())
        return;
    TextCoding::Decoded text;
    if (!readUserText(m_context.desktop, m_context.windows.dialogParent(), path, title, &text))
        return;
    auto *window = m_context.windows.adoptNew<EditTextWin>(m_context);
    // EditTextWin writes to a file only under this title, so a different wording here would stop
    // the notes from being saved.
    window->setTitle(title);
    window->load(text);
    window->showWindow();
}

void ContentLibrary::showExampleTable(const ContentItem &item)
{
    // Every choice opens a new list; no open one is looked for.
    const QString path = m_context.folders.readPath(item.folder(), item.component);
    QString text;
    QString error;
    // The path comes straight from the folders, without the check and beep of getTextFile(), so
    // trouble with it shows up here as a read error with a message.
    if (!readShippedText(path, &text, &error)) {
        m_context.desktop.message(m_context.windows.dialogParent(),
                                  cannotShow(item.title(), error));
        return;
    }
    // The number of widths is handed on with the text, so rows and widths both rest on the one
    // list in the item.
    const QList<int> percents = ExampleTable::percentWidths(item.columnWidths);
    auto *window = m_context.windows.adoptNew<databaseWindow>(m_context);
    window->setTable(ExampleTable::rows(text, int(percents.size())), percents);
    // A width of zero or less in the item leaves the window at its own size; otherwise the width
    // alone changes.
    if (item.windowWidth > 0)
        window->resizeTo(item.windowWidth, window->height());
    window->setTitle(item.title());
    window->showWindow();
}

void ContentLibrary::enableMenuItems(MenuModel &menu)
{
    for (const char *name : { "ComponentsMenu", "BackgroundOrganization", "BackgroundProject" })
        menu.setEnabled(QString::fromLatin1(name));
    for (const QString &name : MenuTable::componentNames())
        menu.setEnabled(name);
    // Items of the two other shapes are passed over here; this loop does not enable their
    // commands.
    for (const ContentItem &item : ContentMap::items()) {
        if (item.shape == ContentItem::Background || item.shape == ContentItem::Notes)
            menu.setEnabled(item.command);
    }
}
