#include "ProposalPalette.h"

#include "TextWindow.h"
#include "app/App.h"
#include "app/MainFrame.h"
#include "app/core/DocumentKind.h"
#include "app/core/Globals.h"
#include "app/core/MenuModel.h"
#include "app/core/TextFile.h"
#include "budget/spreadSheetWind.h"
#include "paletteNameWind.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"
#include "replaceFileDialog.h"
#include "saveToPaletteDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QResizeEvent>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

const QSize designSize(170, 194);

template<class D> D *sharedDialog(QPointer<D> &slot, QWidget *parent)
{
    // Created on first use and kept for the next one.
    if (!slot)
        slot = new D(parent);
    return slot;
}

} // namespace

ProposalPalette::ProposalPalette(App &app)
    : Window(app, Floating)
    , m_folder(app.contentFolders().userFolder())
    , m_list(new QListWidget(this))
{
    // No close, grow or zoom box: the palette stays until the program quits.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setTitle(QStringLiteral("Palette"));
    resize(designSize);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(95, 104, 204));
    setPalette(colours);
    setAutoFillBackground(true);

    QFont font = DesignFont::genevaPoints(9);
    m_list->setObjectName(QStringLiteral("paletteListbox"));
    m_list->setAccessibleName(QStringLiteral("Palette entries"));
    m_list->setFont(font);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(16, 16));
    m_list->setGeometry(5, 5, 160, 184);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::doubleClicked, this, [this] { openEntry(false); });

    addHandler(QStringLiteral("FileRemoveFromPalette"), [this] { return fileRemoveFromPalette(); });
}

ProposalPalette::~ProposalPalette()
{
    // The dialogs belong to the main frame, which may outlive the palette.
    delete m_saveDialog.data();
    delete m_nameDialog.data();
    delete m_replaceDialog.data();
}

void ProposalPalette::resizeEvent(QResizeEvent *event)
{
    // The list is locked to all four edges.
    const QSize size = event->size();
    m_list->setGeometry(5, 5, size.width() - 10, size.height() - 10);
    Window::resizeEvent(event);
}

void ProposalPalette::opened()
{
    if (const TextWindow *document = app().existingStartupDocument())
        placeBeside(document);
    updatePalette();
}

void ProposalPalette::closed()
{
    if (app().palette() == this)
        app().setPalette(nullptr);
}

void ProposalPalette::placeBeside(const TextWindow *document)
{
    // The contents line up: our right edge 12 pixels left of the document,
    // the same top and the same height. The document is still hidden, so its
    // frame's contents rectangle is what will hold it.
    const QWidget *frame = document->frame();
    const QRect contents = frame->contentsRect();
    const QPoint corner = frame->mapToGlobal(contents.topLeft());
    setGeometry(corner.x() - width() - 12, corner.y(), width(), contents.height());
}

void ProposalPalette::updatePalette()
{
    m_list->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &name : m_folder.entries())
        new QListWidgetItem(icon, name, m_list);
}

QString ProposalPalette::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

TextWindow *ProposalPalette::documentOn(const QString &file) const
{
    for (Window *window : app().windows()) {
        auto *document = qobject_cast<TextWindow *>(window);
        if (document && document->isOpen() && document->documentFile() == file)
            return document;
    }
    return nullptr;
}

void ProposalPalette::openEntry(bool asText)
{
    const QString file = m_folder.entryFile(selectedEntry());
    if (file.isEmpty())
        return;
    if (TextWindow *document = documentOn(file)) {
        document->bringToFront();
        return;
    }
    QString error = m_folder.problem(selectedEntry());
    TextCoding::Decoded decoded;
    if (!error.isEmpty() || !TextFile::read(file, &decoded, &error)) {
        app().desktop().message(this, error);
        return;
    }
    app().openDecoded(file, decoded, true, asText);
}

bool ProposalPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            openEntry(true);
    }
    // The key still goes on to the list.
    return Window::eventFilter(watched, event);
}

void ProposalPalette::enableMenuItems(MenuModel &menu)
{
    menu.setEnabled(QStringLiteral("FileRemoveFromPalette"), !selectedEntry().isNull());
}

bool ProposalPalette::fileRemoveFromPalette()
{
    const QString name = selectedEntry();
    if (m_folder.entryFile(name).isEmpty())
        return true;
    QString error;
    if (!m_folder.remove(name, &error))
        app().desktop().message(this, QStringLiteral("The palette entry %1").arg(error));
    updatePalette();
    return true;
}

void ProposalPalette::showSaveToPaletteDialog()
{
    app().desktop().runModal(sharedDialog(m_saveDialog, app().mainFrame()));
}

void ProposalPalette::showPaletteNameWind(const QString &name)
{
    paletteNameWind *dialog = sharedDialog(m_nameDialog, app().mainFrame());
    dialog->setName(name);
    app().desktop().runModal(dialog);
}

QString ProposalPalette::getPaletteFolderItem(const QString &name)
{
    const QString refusal = PaletteFolder::refusal(name);
    if (!refusal.isEmpty()) {
        app().desktop().message(app().mainFrame(), refusal);
        return {};
    }
    const QString problem = m_folder.problem(name);
    if (!problem.isEmpty()) {
        app().desktop().message(app().mainFrame(), problem);
        return {};
    }
    const QString file = m_folder.entryFile(name);
    if (QFileInfo::exists(file)) {
        app().desktop().runModal(sharedDialog(m_replaceDialog, app().mainFrame()));
        if (!Globals::answerIs("doReplace"_L1))
            return {};
    }
    return file;
}
