#include "TextWindow.h"

#include "PaletteServices.h"
#include "SaveChanges.h"
#include "WordCounter.h"
#include "app/App.h"
#include "app/EditFieldPlus.h"
#include "app/Globals.h"
#include "app/MenuModel.h"
#include "platform/Desktop.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>
#include <QTextCharFormat>

namespace {

QFont designFont(int pointSize)
{
    QFont font(QStringLiteral("Geneva"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

bool sameFile(const QString &a, const QString &b)
{
    return a == b;
}

} // namespace

TextWindow::TextWindow(App &app)
    : Window(app, Document)
    , m_textField(new EditFieldPlus(this))
    , m_wordCount(new QLabel(this))
    , m_counter(new WordCounter(m_textField->document()))
{
    setTitle(QStringLiteral("Untitled"));
    setZoomBox(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(440, 440);

    m_textField->setObjectName(QStringLiteral("TextField"));
    m_textField->setAccessibleName(QStringLiteral("Document text"));
    m_textField->setFont(designFont(12));
    m_textField->setTabChangesFocus(true);
    m_textField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textField->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: white; }"));

    m_wordCount->setObjectName(QStringLiteral("wordCount"));
    m_wordCount->setAccessibleName(QStringLiteral("Word count"));
    m_wordCount->setFont(designFont(9));
    m_wordCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(m_textField, &QPlainTextEdit::textChanged, this, &TextWindow::textChange);

    addHandler(QStringLiteral("FileSave"), [this] { return fileSave(); });
    addHandler(QStringLiteral("FileSaveAs"), [this] { return fileSaveAs(); });
    addHandler(QStringLiteral("FileSaveToPalette"), [this] { return fileSaveToPalette(); });
    addHandler(QStringLiteral("FileClose"), [this] {
        requestClose();
        return true;
    });
}

void TextWindow::resizeEvent(QResizeEvent *event)
{
    // The field is locked to all four edges, the count to left and bottom.
    const QSize size = event->size();
    m_textField->setGeometry(-1, -1, size.width() + 2, size.height() - 13 + 1);
    m_wordCount->setGeometry(6, size.height() - 14, 135, 12);
    Window::resizeEvent(event);
}

QString TextWindow::text() const
{
    return m_textField->modelText();
}

void TextWindow::textChange()
{
    m_wordCount->setText(QStringLiteral("Word Count: %1").arg(m_counter->count()));
    if (!m_loading)
        m_changed = true;
}

void TextWindow::opened()
{
    // Each new window lands 10 pixels further right and down per window.
    const int k = app().windowCount() - 1;
    moveTo(180 + 10 * k, 44 + 10 * k);
}

void TextWindow::loadFile(const QString &path, const QString &text, bool fromPalette)
{
    // Loading is not an edit: the count shows, the document stays unchanged.
    m_loading = true;
    m_textField->setModelText(text);
    m_loading = false;
    m_documentFile = path;
    if (fromPalette)
        m_paletteFile = path;
    setTitle(QFileInfo(path).fileName());
}

bool TextWindow::writeTo(const QString &path)
{
    QString error;
    if (TextFile::write(path, text(), &error))
        return true;
    app().desktop().message(frame(), error);
    return false;
}

void TextWindow::saveFile(const QString &suggestedName, bool saveAs)
{
    if (m_documentFile.isEmpty() || saveAs) {
        const QString path = app().desktop().saveFileName(frame(), suggestedName);
        if (!path.isEmpty()) {
            setTitle(QFileInfo(path).fileName());
            m_documentFile = path;
            m_paletteFile.clear();
        }
    }
    if (m_documentFile.isEmpty())
        return;
    // A file that could not be written leaves the document unsaved.
    if (writeTo(m_documentFile)) {
        m_changed = false;
        m_saved = true;
    }
}

void TextWindow::paletteStep(bool refreshPalette)
{
    PaletteServices *palette = app().palette();
    if (!palette)
        return;
    if (sameFile(m_paletteFile, m_documentFile))
        return; // a palette document, or neither file set
    if (m_paletteFile.isEmpty()) {
        palette->showSaveToPaletteDialog();
        if (Globals::dialogResult.compare(QLatin1String("saveToPalette"), Qt::CaseInsensitive) == 0) {
            const QString item = getPaletteFolderItem(title());
            if (!item.isEmpty() && writeTo(item))
                m_paletteFile = item;
        }
    } else {
        writeTo(getPaletteFolderItem(title()));
    }
    if (refreshPalette)
        palette->updatePalette();
}

QString TextWindow::getPaletteFolderItem(const QString &name)
{
    if (!m_paletteFile.isEmpty())
        return m_paletteFile;
    PaletteServices *palette = app().palette();
    return palette ? palette->getPaletteFolderItem(name) : QString();
}

bool TextWindow::fileSaveToPalette()
{
    PaletteServices *palette = app().palette();
    if (!palette)
        return true;
    palette->showPaletteNameWind(title());
    const QString answer = Globals::dialogResult;
    if (answer.isEmpty() || answer.startsWith(QLatin1Char('0')))
        return true;
    // A linked document rewrites its palette file whatever name was typed.
    const QString item = getPaletteFolderItem(answer.mid(1));
    if (!item.isEmpty() && writeTo(item))
        m_paletteFile = item;
    palette->updatePalette();
    return true;
}

bool TextWindow::fileSave()
{
    saveFile(title(), false);
    paletteStep(true);
    return true;
}

bool TextWindow::fileSaveAs()
{
    saveFile(title(), true);
    paletteStep(true);
    return true;
}

bool TextWindow::cancelClose()
{
    m_saved = false;
    if (m_changed) {
        SaveChanges dialog(frame());
        app().desktop().runModal(&dialog);
        const QString &answer = Globals::dialogResult;
        if (answer.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0)
            return true;
        if (answer.compare(QLatin1String("Save"), Qt::CaseInsensitive) == 0) {
            saveFile(title(), false);
            if (!m_saved)
                return true;
            paletteStep(false);
        }
    }
    if (PaletteServices *palette = app().palette())
        palette->updatePalette();
    return false;
}

void TextWindow::enableMenuItems(MenuModel &menu)
{
    for (const char *name : {"FileClose", "FileSaveAs", "FilePrint", "FileSaveToPalette"})
        menu.setEnabled(QString::fromLatin1(name));
    if (m_changed)
        menu.setEnabled(QStringLiteral("FileSave"));
    for (const char *name : {"fontMenu",
                             "FontName",
                             "stylemenu",
                             "StylePlainText",
                             "StyleBold",
                             "StyleItalic",
                             "StyleUnderline",
                             "sizeMenu",
                             "SizeM",
                             "EditFind"})
        menu.setEnabled(QString::fromLatin1(name));

    const QTextCharFormat format = m_textField->textCursor().charFormat();
    menu.setChecked(QStringLiteral("StyleBold"), format.fontWeight() >= QFont::Bold);
    menu.setChecked(QStringLiteral("StyleItalic"), format.fontItalic());
    menu.setChecked(QStringLiteral("StyleUnderline"), format.fontUnderline());
}
