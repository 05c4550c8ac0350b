/*
 * Gives each entry of the content table a command handler that opens the window its shape calls
 * for. Apart from example tables, a window is opened only when none with its title is found. The
 * show methods resolve the path and read the file before they create a window, so a failure that
 * ends the command leaves no empty window behind. Shipped texts are decoded as Mac OS Roman, while
 * worksheets and notes go through TextFile::read().
 */
#include "App.h"

#include "EditTextWin.h"
#include "MainFrame.h"
#include "SplitTextWindow.h"
#include "StaticTextWin.h"
#include "app/core/ContentMap.h"
#include "app/core/ExampleTable.h"
#include "app/core/TextCoding.h"
#include "app/core/TextFile.h"
#include "platform/Desktop.h"
#include "tools/databaseWindow.h"

#include <QFileInfo>

// The content library: the Components, Background and Notes commands.

namespace {

// The shipped read-only texts are Mac OS Roman.
bool readShippedText(const QString &path, QString *text, QString *error)
{
    QByteArray bytes;
    // On failure the caller's text stays as it was, and only the error is filled in.
    if (!TextFile::readBytes(path, &bytes, error))
        return false;
    *text = TextCoding::decodeMacRoman(bytes);
    return true;
}

QString cannotShow(const QString &title, const QString &error)
{
    // Both values go in through one arg() call, so a title that itself contains %2 is not filled
    // in again with the error.
    return QStringLiteral("\u201C%1\u201D cannot be shown. %2").arg(title, error);
}

} // namespace

void App::addContentHandlers()
{
    for (const ContentItem &item : ContentMap::items()) {
        // The handler keeps a reference to the item, not a copy, so the table behind items() must
        // live as long as the handlers do.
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
            // The command counts as handled even when no window could be opened; the show methods
            // tell the user themselves.
            return true;
        });
    }
}

QString App::getTextFile(const QString &folder, const QString &name)
{
    // Only the program folder is tested here, not the file. An empty result tells the caller to
    // stop, and the beep is then the only notice the user gets.
    if (m_programFolder.isEmpty() || !QFileInfo(m_programFolder).isDir()) {
        m_desktop.beep();
        return {};
    }
    return ContentMap::contentPath(m_programFolder, folder, name);
}

QString App::putTextFile(const QString &folder, const QString &name)
{
    // Reading and writing share one path, so a text is saved where it was loaded from.
    return getTextFile(folder, name);
}

void App::showStaticWindow(const QString &kind, const QString &component)
{
    const QString title = ContentMap::staticTitle(kind, component);
    if (findWindowByTitle(title))
        return;
    const QString file = getTextFile(kind, component);
    if (file.isEmpty())
        return;
    QString text;
    QString error;
    if (!readShippedText(file, &text, &error)) {
        m_desktop.message(m_frame.get(), cannotShow(title, error));
        return;
    }
    auto *window = new StaticTextWin(*this);
    adopt(window);
    window->setTitle(title);
    window->setContent(text);
    window->showWindow();
}

void App::showSplitTextWindow(const QString &group, const QString &topic)
{
    const QString folder = ContentMap::backgroundFolder(group, topic);
    const QString title = ContentMap::backgroundTitle(group, topic);
    if (findWindowByTitle(title))
        return;
    const QString advicePath = getTextFile(folder, QStringLiteral("Static"));
    if (advicePath.isEmpty())
        return;
    // Needs no test for an empty path of its own: the program folder was found a moment ago for
    // the advice.
    const QString worksheetPath = getTextFile(folder, QStringLiteral("Editable"));
    // Stays in its default state when there is no worksheet file yet, and the window then opens
    // with that.
    TextCoding::Decoded worksheet;
    QString error;
    // A worksheet that exists but cannot be read must not be overwritten on close.
    if (QFileInfo::exists(worksheetPath) && !TextFile::read(worksheetPath, &worksheet, &error)) {
        m_desktop.message(m_frame.get(), cannotShow(title, error));
        return;
    }
    // Unreadable advice is reported but does not stop the window: the advice stays empty and the
    // worksheet can still be used.
    QString advice;
    if (!readShippedText(advicePath, &advice, &error))
        m_desktop.message(m_frame.get(), cannotShow(title + QStringLiteral(" advice"), error));
    auto *window = new SplitTextWindow(*this);
    adopt(window);
    window->setTitle(title);
    window->load(advice, worksheet);
    window->setHidePath(folder);
    window->showWindow();
}

void App::showNotes()
{
    const QString title = QStringLiteral("Notes");
    if (findWindowByTitle(title))
        return;
    // The title serves as folder name and file name alike.
    const QString path = getTextFile(title, title);
    if (path.isEmpty())
        return;
    TextCoding::Decoded text;
    QString error;
    // A missing file is no error, as the notes may not have been written yet; one that exists but
    // cannot be read ends the command.
    if (QFileInfo::exists(path) && !TextFile::read(path, &text, &error)) {
        m_desktop.message(m_frame.get(), cannotShow(title, error));
        return;
    }
    auto *window = new EditTextWin(*this);
    adopt(window);
    window->setTitle(title);
    window->load(text);
    window->showWindow();
}

void App::showExampleTable(const ContentItem &item)
{
    // Every choice opens a new list; no open one is looked for.
    const QString path = ContentMap::contentPath(m_programFolder, item.folder(), item.component);
    QString text;
    QString error;
    // The path was built without getTextFile(), so a missing program folder shows up here as a
    // read error with a message, not as a beep.
    if (!readShippedText(path, &text, &error)) {
        m_desktop.message(m_frame.get(), cannotShow(item.title(), error));
        return;
    }
    // The number of widths also sets the number of columns the text is split into, so both must
    // come from the same list.
    const QList<int> percents = ExampleTable::percentWidths(item.columnWidths);
    auto *window = new databaseWindow(*this);
    adopt(window);
    window->setTable(ExampleTable::rows(text, int(percents.size())), percents);
    // A width of zero or less in the table leaves the window at its own width.
    if (item.windowWidth > 0)
        window->resizeTo(item.windowWidth, window->height());
    window->setTitle(item.title());
    window->showWindow();
}
