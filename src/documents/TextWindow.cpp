#include "TextWindow.h"

#include "FindWindow.h"
#include "LimitDialog.h"
#include "OfficeExport.h"
#include "OutgoingCheck.h"
#include "PaletteService.h"
#include "PrintJob.h"
#include "ProposalDesk.h"
#include "WordCounter.h"
#include "documents/DocumentServices.h"
#include "documents/core/CountText.h"
#include "documents/core/LimitStore.h"
#include "documents/core/PortalText.h"
#include "documents/core/TextSearch.h"
#include "documents/core/WordCount.h"
#include "kit/EditFieldPlus.h"
#include "kit/SaveSteps.h"
#include "kit/StatusLabel.h"
#include "kit/TextSaver.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/Globals.h"
#include "kit/core/LineEnds.h"
#include "kit/core/MenuModel.h"
#include "kit/core/MenuTable.h"
#include "kit/core/TextCoding.h"
#include "kit/core/TextFile.h"
#include "kit/core/UserSettings.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCharFormat>

using namespace Qt::StringLiterals;

namespace {

QFont designFont(int pointSize)
{
    return DesignFont::genevaPoints(pointSize);
}

// Words in a range of the field: each block's part counted on its own, so
// a long selection is never copied out as one text.
int wordsBetween(const QTextDocument *document, int from, int to)
{
    int words = 0;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const QString text = block.text();
        const int start = qMax(0, from - block.position());
        const int end = qMin(int(text.size()), to - block.position());
        if (end > start)
            words += WordCount::countLine(QStringView(text).sliced(start, end - start));
    }
    return words;
}

} // namespace

TextWindow::TextWindow(const WindowContext &context)
    : Window(context, Document)
    , m_textField(new EditFieldPlus(this))
    , m_wordCount(new StatusLabel(this))
    , m_selectionCount(new StatusLabel(this))
    , m_counter(new WordCounter(m_textField->document()))
    , m_styles(m_textField)
    , m_palette(context, [this](const QString &path) { return writeTo(path); })
    , m_recovery(*this, [this] { return recoveryCopy(); })
    , m_watch(*this)
{
    m_palette.setLimitSource([this] { return m_limit; });
    setTitle(QStringLiteral("Untitled"));
    setZoomBox(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(440, 440);
    // The field has its size before a text comes in, so that showing the
    // window does not lay the whole text out again.
    layoutControls(size());

    m_textField->setSpelling(&context.spelling);
    m_textField->setObjectName(QStringLiteral("TextField"));
    m_textField->setAccessibleName(QStringLiteral("Document text"));
    m_textField->setFont(designFont(12));
    m_textField->setTabChangesFocus(true);
    m_textField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textField->setColors(Qt::black, Qt::white);

    m_wordCount->setObjectName(QStringLiteral("wordCount"));
    m_wordCount->setFont(designFont(9));
    m_wordCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_selectionCount->setObjectName(QStringLiteral("selectionCount"));
    m_selectionCount->setAccessibleName(QStringLiteral("Selection count"));
    m_selectionCount->setFont(designFont(9));
    m_selectionCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Opaque, so that a count that changes repaints itself alone and not
    // the window frame behind it as well.
    for (StatusLabel *label : { m_wordCount, m_selectionCount })
        label->setAutoFillBackground(true);
    // The window is opaque too: a scroll bar moved by paging, which paints
    // over its parents, would otherwise have the frame draw its title bar
    // and border under it at every page.
    setAutoFillBackground(true);

    connect(m_textField, &QPlainTextEdit::textChanged, this, &TextWindow::textChange);
    connect(m_textField, &QPlainTextEdit::selectionChanged, this, &TextWindow::showSelectionCount);

    addHandler(QStringLiteral("FileSave"), [this] { return fileSave(); });
    addHandler(QStringLiteral("FileSaveAs"), [this] { return fileSaveAs(); });
    addHandler(QStringLiteral("FileSaveToPalette"), [this] { return fileSaveToPalette(); });
    addHandler(QStringLiteral("FilePrint"), [this] {
        PrintJob(this->context(), frame()).print(*m_textField->document(), title());
        return true;
    });
    addHandler(QStringLiteral("FileExportPDF"), [this] {
        if (withinLimits(QStringLiteral("Export as PDF")))
            PrintJob(this->context(), frame())
                .exportPdf(*m_textField->document(), title(), m_documentFile);
        return true;
    });
    addHandler(QStringLiteral("FileExportWord"), [this] {
        if (withinLimits(QStringLiteral("Export as Word")))
            OfficeExport(this->context(), frame())
                .run(ExportFile::word, *m_textField->document(), title(), m_documentFile);
        return true;
    });
    addHandler(QStringLiteral("FileExportOpenDocument"), [this] {
        if (withinLimits(QStringLiteral("Export as OpenDocument")))
            OfficeExport(this->context(), frame())
                .run(ExportFile::openDocument, *m_textField->document(), title(), m_documentFile);
        return true;
    });
    addHandler(QStringLiteral("EditCopyForPortal"), [this] { return editCopyForPortal(); });
    addHandler(QStringLiteral("FileSetLimit"), [this] { return fileSetLimit(); });
    addHandler(QStringLiteral("EditFind"), [this] { return editFind(); });
    addHandler(QStringLiteral("StylePlainText"), [this] { return stylePlainText(); });
    addHandler(QStringLiteral("StyleBold"),
               [this] { return styleToggle(QStringLiteral("StyleBold"), StyledSelection::Bold); });
    addHandler(QStringLiteral("StyleItalic"), [this] {
        return styleToggle(QStringLiteral("StyleItalic"), StyledSelection::Italic);
    });
    addHandler(QStringLiteral("StyleUnderline"), [this] {
        return styleToggle(QStringLiteral("StyleUnderline"), StyledSelection::Underline);
    });
    addArrayHandler(QStringLiteral("SizeM"), [this](int index) { return sizeM(index); });
    addArrayHandler(QStringLiteral("FontName"), [this](int index) { return fontName(index); });
}

void TextWindow::resizeEvent(QResizeEvent *event)
{
    layoutControls(event->size());
    Window::resizeEvent(event);
}

void TextWindow::layoutControls(const QSize &size)
{
    // The field is locked to all four edges, the count to left and bottom;
    // the count grows to the right when a limit makes its text longer.
    m_textField->setGeometry(-1, -1, size.width() + 2, size.height() - 13);
    const int countWidth = wordCountWidth();
    // Fixed sizes: a label whose text changes otherwise asks the window to
    // lay itself out again, at every word typed.
    m_wordCount->setFixedSize(countWidth, 12);
    m_wordCount->move(6, size.height() - 14);
    const int selectionLeft = 6 + countWidth + 12;
    m_selectionCount->setFixedSize(qMax(0, size.width() - 6 - selectionLeft), 12);
    m_selectionCount->move(selectionLeft, size.height() - 14);
}

int TextWindow::wordCountWidth()
{
    // An empty count is not measured: at start-up that would load its font
    // before anything is drawn in it.
    constexpr int least = 135;
    if (m_wordCount->text().isEmpty())
        return least;
    return qMax(least, m_wordCount->textWidth());
}

QString TextWindow::text() const
{
    return m_textField->modelText();
}

void TextWindow::textChange()
{
    // Bold, a size or a font is no change of the text.
    if (m_formatting)
        return;
    showCounts();
    m_recovery.changed();
}

int TextWindow::characterCount() const
{
    // The field keeps its length up to date; a block break is a line end.
    return m_textField->document()->characterCount() - 1;
}

bool TextWindow::withinLimits(const QString &command)
{
    QStringList over;
    const QString own
        = OutgoingCheck::overLimitLine(title(), m_counter->count(), characterCount(), m_limit);
    if (!own.isEmpty())
        over.append(own);
    over.append(OutgoingCheck::overLimitParts(*m_textField->document()));
    return OutgoingCheck(context(), frame())
        .overLimit(over, command, QStringLiteral("Export Anyway"));
}

bool TextWindow::editCopyForPortal()
{
    const QTextCursor selection = m_textField->textCursor();
    const bool part = selection.hasSelection();
    const QString text
        = PortalText::of(part ? selection.selectedText() : m_textField->toPlainText());
    QApplication::clipboard()->setText(text);
    // A selection is counted on its own against the document's limit.
    const int words = part
        ? WordCount::count(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')))
        : m_counter->count();
    context().desktop.message(frame(), PortalText::report(text, words, m_limit));
    return true;
}

bool TextWindow::isOverLimit() const
{
    return CountText::isOverLimit(m_counter->count(), characterCount(), m_limit);
}

void TextWindow::showCounts()
{
    // Most keys leave the label as it was: a label repainted, and its width
    // measured, at every key cost as much as the field's own drawing. The
    // characters count only against a limit in characters.
    const bool inCharacters = m_limit.isSet() && m_limit.unit == DocumentLimit::Characters;
    const ShownCounts counts { m_counter->count(), inCharacters ? characterCount() : 0, m_limit };
    if (counts == m_shownCounts)
        return;
    m_shownCounts = counts;
    const QString label = CountText::label(counts.words, counts.characters, m_limit);
    const bool changed = label != m_wordCount->text();
    m_wordCount->setText(label);
    const QColor colour
        = CountText::isOverLimit(counts.words, counts.characters, m_limit) ? Qt::red : Qt::black;
    if (m_wordCount->palette().color(QPalette::WindowText) != colour) {
        QPalette palette = m_wordCount->palette();
        palette.setColor(QPalette::WindowText, colour);
        m_wordCount->setPalette(palette);
    }
    // Keep the geometry in step with a longer or shorter text.
    if (changed)
        layoutControls(size());
}

void TextWindow::showSelectionCount()
{
    const QTextCursor cursor = m_textField->textCursor();
    if (!cursor.hasSelection()) {
        m_selectionCount->clear();
        return;
    }
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    m_selectionCount->setText(
        CountText::selection(wordsBetween(m_textField->document(), from, to), to - from));
}

void TextWindow::setLimit(const DocumentLimit &limit)
{
    m_limit = limit.isSet() ? limit : DocumentLimit();
    showCounts();
}

bool TextWindow::keepLimit()
{
    // Kept with the file once there is one, and with the palette copy,
    // which is the same part for the same funder.
    QStringList files { m_documentFile };
    if (m_palette.file() != m_documentFile)
        files.append(m_palette.file());
    LimitStore store(UserSettings::fileName());
    for (const QString &file : std::as_const(files)) {
        QString error;
        if (!file.isEmpty() && !store.setLimit(file, m_limit, &error)) {
            context().desktop.message(frame(), error);
            return false;
        }
    }
    context().documents.proposals()->noteChange();
    return true;
}

bool TextWindow::fileSetLimit()
{
    LimitDialog dialog(m_limit, frame());
    context().desktop.runModal(&dialog);
    if (!Globals::answerIs(QLatin1String("OK")))
        return true;
    setLimit(dialog.limit());
    keepLimit();
    return true;
}

bool TextWindow::isChanged() const
{
    return m_textField->isChangedSinceSave();
}

void TextWindow::opened()
{
    // Each new window lands 10 pixels further right and down per window.
    const int k = context().windows.windowCount() - 1;
    moveTo(180 + 10 * k, 44 + 10 * k);
    markFont(QStringLiteral("Arial"));
}

void TextWindow::entryRenamed(const QString &from, const QString &to)
{
    if (m_palette.followRename(from, to, &m_documentFile))
        setTitle(QFileInfo(to).fileName());
}

void TextWindow::loadFile(const QString &path, const QString &text, bool fromPalette)
{
    // Loading is not an edit: the count shows, the document stays unchanged.
    showText(text);
    m_textField->markSaved();
    m_documentFile = path;
    m_limit = LimitStore(UserSettings::fileName()).limitFor(path);
    if (m_limit.isSet())
        showCounts();
    if (fromPalette)
        m_palette.link(path);
    setTitle(QFileInfo(path).fileName());
}

void TextWindow::showText(const QString &text)
{
    // The count is taken from the text in hand, not read back line by line.
    const QString widgetText = EditFieldPlus::toWidgetText(text);
    m_counter->setPaused(true);
    m_textField->setWidgetText(widgetText);
    m_counter->setPaused(false);
    m_counter->recount(widgetText);
    textChange();
}

void TextWindow::loadFile(const QString &path, const TextCoding::Decoded &decoded, bool fromPalette)
{
    loadFile(path, decoded.text, fromPalette);
    m_format = decoded.format;
    // What the field made of the file, so an unchanged text writes it back.
    m_loadedText = text();
    m_loadedBytes = decoded.bytes;
    m_originalText = decoded.text;
    m_watch.remember(path, decoded.bytes);
}

void TextWindow::restore(const RecoveryCopy &copy)
{
    // The file as it is now gives the untouched lines their line ends.
    TextCoding::Decoded onDisk;
    QString ignored;
    if (!copy.file.isEmpty() && TextFile::read(copy.file, &onDisk, &ignored))
        loadFile(copy.file, onDisk, false);
    m_documentFile = copy.file;
    m_format = copy.format;
    m_palette.link(copy.paletteFile);
    setTitle(copy.title);
    m_limit = DocumentLimit { copy.limitCount,
                              copy.limitInCharacters ? DocumentLimit::Characters
                                                     : DocumentLimit::Words };
    showText(copy.text);
}

std::optional<RecoveryCopy> TextWindow::recoveryCopy() const
{
    if (!isChanged())
        return std::nullopt;
    RecoveryCopy copy = RecoveryCopy::taken(RecoveryCopy::Kind::Document, title(), text());
    copy.file = m_documentFile;
    copy.paletteFile = m_palette.file();
    copy.format = m_format;
    copy.limitCount = m_limit.count;
    copy.limitInCharacters = m_limit.unit == DocumentLimit::Characters;
    return copy;
}

bool TextWindow::writeTo(const QString &path)
{
    const QString current = text();
    QByteArray bytes = m_loadedBytes;
    QString lines = m_originalText;
    // Untouched lines keep their own line ends, typed ones take the file's.
    if (m_loadedBytes.isNull() || current != m_loadedText) {
        lines = LineEnds::apply(m_originalText, current, m_format.lineEnd);
        if (!TextSaver::encode(*this, path, lines, &m_format, &bytes))
            return false;
    }
    if (!TextSaver::write(*this, path, bytes))
        return false;
    m_loadedText = current;
    m_loadedBytes = bytes;
    m_originalText = lines;
    return true;
}

bool TextWindow::saveFile(const QString &suggestedName, bool saveAs)
{
    QString path = m_documentFile;
    bool newFile = false;
    if (m_documentFile.isEmpty() || saveAs) {
        const QString chosen = SaveSteps::chooseFile(*this, m_documentFile, suggestedName);
        if (!chosen.isEmpty()) {
            path = chosen;
            newFile = true;
        }
    }
    if (path.isEmpty())
        return true;
    if (!newFile) {
        // Another program's change is written over only when the user says so.
        const FileWatch::Answer answer = m_watch.beforeSave(path);
        if (answer == FileWatch::Cancel)
            return false;
        if (answer == FileWatch::SaveAs) {
            path = SaveSteps::chooseFile(*this, path, suggestedName);
            if (path.isEmpty())
                return false;
            newFile = true;
        }
    }
    // A file that could not be written leaves the document unsaved, under
    // its old title and file.
    if (!writeTo(path))
        return false;
    m_watch.remember(path, m_loadedBytes);
    if (newFile) {
        setTitle(QFileInfo(path).fileName());
        m_documentFile = path;
        m_palette.unlink();
    }
    // The limit goes with the document to its new file.
    if (newFile)
        keepLimit();
    m_textField->markSaved();
    m_saved = true;
    m_recovery.discard();
    return true;
}

void TextWindow::paletteStep(bool refreshPalette)
{
    m_palette.afterSave(m_documentFile, title(), false, refreshPalette);
}

bool TextWindow::fileSaveToPalette()
{
    m_palette.saveToPalette(title(), true);
    return true;
}

bool TextWindow::fileSave()
{
    // After a failed write the palette question would read as success.
    if (saveFile(title(), false))
        paletteStep(true);
    return true;
}

bool TextWindow::fileSaveAs()
{
    if (saveFile(title(), true))
        paletteStep(true);
    return true;
}

bool TextWindow::cancelClose()
{
    m_saved = false;
    if (isChanged()) {
        const SaveSteps::Answer answer = SaveSteps::askToSave(*this);
        if (answer == SaveSteps::Cancel)
            return true;
        if (answer == SaveSteps::Save) {
            saveFile(title(), false);
            if (!m_saved)
                return true;
            paletteStep(false);
        }
    }
    context().palette.updatePalette();
    return false;
}

void TextWindow::cameForward()
{
    TextCoding::Decoded decoded;
    if (!m_watch.readAgain(m_documentFile, isChanged(), &decoded))
        return;
    // The link to the palette stays as it was.
    const QString palette = m_palette.file();
    loadFile(m_documentFile, decoded, false);
    m_palette.link(palette);
    m_watch.tellReloaded();
}

void TextWindow::closed()
{
    m_recovery.discard();
}

void TextWindow::enableMenuItems(MenuModel &menu)
{
    for (const char *name : { "FileClose",
                              "FileSaveAs",
                              "FilePrint",
                              "FileExportPDF",
                              "FileExportWord",
                              "FileExportOpenDocument",
                              "EditCopyForPortal",
                              "FileSaveToPalette",
                              "FileSetLimit" })
        menu.setEnabled(QString::fromLatin1(name));
    if (isChanged())
        menu.setEnabled(QStringLiteral("FileSave"));
    for (const QString &name : MenuTable::formatNames())
        menu.setEnabled(name);
    menu.setEnabled(QStringLiteral("EditFind"));

    menu.setChecked(QStringLiteral("StyleBold"), m_styles.has(StyledSelection::Bold));
    menu.setChecked(QStringLiteral("StyleItalic"), m_styles.has(StyledSelection::Italic));
    menu.setChecked(QStringLiteral("StyleUnderline"), m_styles.has(StyledSelection::Underline));
    setPlainStyleMenu();
    setSizeMenu(m_styles.size());
}

void TextWindow::setPlainStyleMenu()
{
    MenuModel &menu = context().menu;
    const QString plain = QStringLiteral("StylePlainText");
    if (m_styles.hasAnyStyle()) {
        menu.setChecked(plain, false);
        return;
    }
    // A styled character just past the selection takes the mark away too.
    menu.setChecked(plain, !m_styles.styledThroughNext());
    for (const char *name : { "StyleBold", "StyleItalic", "StyleUnderline" })
        menu.setChecked(QString::fromLatin1(name), false);
}

void TextWindow::setSizeMenu(int size)
{
    context().menu.checkElementsWithText(QStringLiteral("SizeM"), QString::number(size));
}

void TextWindow::changeFormat(const std::function<void()> &change)
{
    // Bold, a size or a font leaves the characters as they are; undoing it
    // is one step.
    m_formatting = true;
    m_counter->setPaused(true);
    m_textField->format(change);
    m_counter->setPaused(false);
    m_formatting = false;
}

bool TextWindow::stylePlainText()
{
    changeFormat([this] { m_styles.setPlain(); });
    setPlainStyleMenu();
    return true;
}

bool TextWindow::styleToggle(const QString &item, StyledSelection::Style style)
{
    changeFormat([this, style] { m_styles.toggle(style); });
    context().menu.setChecked(item, m_styles.has(style));
    setPlainStyleMenu();
    return true;
}

bool TextWindow::sizeM(int index)
{
    // Each item's caption is its size in points.
    const int size = context().menu.elementText(QStringLiteral("SizeM"), index).toInt();
    if (size <= 0)
        return false;
    changeFormat([this, size] { m_styles.setSize(size); });
    setSizeMenu(size);
    return true;
}

bool TextWindow::fontName(int index)
{
    MenuModel &menu = context().menu;
    const QString array = QStringLiteral("FontName");
    // The Font menu lists the installed fonts by name, in the system's order.
    const QString family = menu.elementText(array, index);
    if (family.isEmpty())
        return false;
    menu.setChecked(array, false);
    changeFormat([this, &family] { m_styles.setFont(family); });
    menu.setElementChecked(array, index, true);
    return true;
}

void TextWindow::markFont(const QString &family)
{
    MenuModel &menu = context().menu;
    const QString array = QStringLiteral("FontName");
    for (int id : menu.elements(array)) {
        if (menu.entry(id).text.compare(family, Qt::CaseInsensitive) == 0)
            menu.setElementChecked(array, menu.entry(id).index, true);
    }
}

bool TextWindow::editFind()
{
    FindWindow *findWindow = context().documents.findWindow();
    findWindow->setFindText(m_lastFindText);
    findWindow->showWindow();
    return true;
}

void TextWindow::find(const QString &target, bool startAtTop, bool wrapAround)
{
    const int start = TextSearch::searchStart(m_textField->modelSelectionStart(), startAtTop);
    const int found = TextSearch::find(text(), target, start, wrapAround);
    if (found > 0) {
        m_textField->setModelSelection(found - 1, int(target.size()));
        m_textField->ensureCursorVisible();
    } else {
        context().desktop.beep();
        context().desktop.message(frame(), TextSearch::notFoundMessage(target));
    }
    m_lastFindText = target;
}

QWidget *TextWindow::initialFocus() const
{
    return m_textField;
}

QString TextWindow::openingText() const
{
    // The first lines are enough for a few words; a long document is never copied whole.
    QString text(QLatin1String(""));
    for (QTextBlock block = m_textField->document()->firstBlock();
         block.isValid() && text.size() < 200;
         block = block.next())
        text += block.text() + QLatin1Char('\n');
    return text;
}
