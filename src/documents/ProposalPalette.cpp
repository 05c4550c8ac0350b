#include "ProposalPalette.h"

#include "PaletteStep.h"
#include "ProposalDesk.h"
#include "TextWindow.h"
#include "documents/DocumentServices.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/Globals.h"
#include "kit/core/MenuModel.h"
#include "kit/core/TextFile.h"
#include "paletteNameWind.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"
#include "replaceFileDialog.h"
#include "saveToPaletteDialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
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

ProposalPalette::ProposalPalette(const WindowContext &context)
    : Window(context, Floating)
    , m_folder(PaletteFolder::at(context.documents.proposals()->paletteFolder()))
    , m_list(new QListWidget(this))
    , m_caption(new QLabel(this))
{
    // No close, grow or zoom box: the palette stays until the program quits.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setTitle(QStringLiteral("Palette"));
    // A fixed size is what keeps window managers from offering resizing
    // and maximizing.
    setFixedSize(designSize);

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
    connect(m_list, &QListWidget::doubleClicked, this, [this] { openSelected(false); });

    m_caption->setObjectName(QStringLiteral("paletteProposal"));
    m_caption->setFont(font);
    m_caption->setGeometry(5, 3, 160, 16);
    QPalette white = m_caption->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_caption->setPalette(white);
    m_caption->hide();

    addHandler(QStringLiteral("FileRemoveFromPalette"), [this] { return fileRemoveFromPalette(); });
    connect(context.documents.proposals(),
            &ProposalDesk::switched,
            this,
            &ProposalPalette::showProposal);
    connect(context.documents.proposals(),
            &ProposalDesk::detailsChanged,
            this,
            &ProposalPalette::showProposal);
    showProposal();
}

void ProposalPalette::showProposal()
{
    const ProposalDesk &desk = *context().documents.proposals();
    m_folder = PaletteFolder::at(desk.paletteFolder());
    const QString proposal = desk.titleOf(desk.current(), desk.details());
    // The first proposal keeps the design's title; the others say theirs.
    setTitle(desk.current().isFirst() ? QStringLiteral("Palette")
                                      : QStringLiteral("Palette: ") + proposal);
    const bool several = desk.list().all().size() > 1 || !desk.details().title.isEmpty();
    m_caption->setText(m_caption->fontMetrics().elidedText(proposal, Qt::ElideRight, 160));
    m_caption->setToolTip(proposal);
    m_caption->setVisible(several);
    m_list->setAccessibleName(QStringLiteral("Palette entries of \u201C%1\u201D").arg(proposal));
    layoutList(size());
    updatePalette();
}

void ProposalPalette::layoutList(const QSize &size)
{
    // The list is locked to all four edges, below the proposal's name.
    const int top = m_caption->isVisible() ? 21 : 5;
    m_list->setGeometry(5, top, size.width() - 10, size.height() - top - 5);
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
    layoutList(event->size());
    Window::resizeEvent(event);
}

void ProposalPalette::opened()
{
    if (const TextWindow *document = context().documents.existingStartupDocument())
        placeBeside(document);
    updatePalette();
}

void ProposalPalette::closed()
{
    if (context().documents.palette() == this)
        context().documents.setPalette(nullptr);
}

void ProposalPalette::placeBeside(const TextWindow *document)
{
    // The contents line up: our right edge 12 pixels left of the document,
    // the same top and the same height. The document is still hidden, so its
    // frame's contents rectangle is what will hold it.
    const QWidget *frame = document->frame();
    const QRect contents = frame->contentsRect();
    const QPoint corner = frame->mapToGlobal(contents.topLeft());
    setFixedSize(width(), contents.height());
    setGeometry(corner.x() - width() - 12, corner.y(), width(), contents.height());
}

void ProposalPalette::updatePalette()
{
    // The folder may have changed behind our back: the selection stays on
    // the same name while it is still there.
    const QString selected = selectedEntry();
    m_list->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &name : m_folder.entries()) {
        auto *row = new QListWidgetItem(icon, name, m_list);
        if (name == selected)
            m_list->setCurrentItem(row);
    }
    context().documents.proposals()->noteChange();
}

void ProposalPalette::closeEvent(QCloseEvent *event)
{
    // No close box: only quitting closes the palette.
    if (!context().windows.isQuitting()) {
        event->ignore();
        return;
    }
    Window::closeEvent(event);
}

bool ProposalPalette::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        updatePalette();
    return Window::event(event);
}

bool ProposalPalette::entryIsGone(const QString &file)
{
    if (QFileInfo::exists(file))
        return false;
    context().desktop.message(this,
                              QStringLiteral("\u201C%1\u201D is no longer in the palette folder.")
                                  .arg(QFileInfo(file).fileName()));
    updatePalette();
    return true;
}

QString ProposalPalette::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void ProposalPalette::openSelected(bool asText)
{
    openEntry(selectedEntry(), asText);
}

void ProposalPalette::openEntry(const QString &name, bool asText)
{
    const QString file = m_folder.entryFile(name);
    if (file.isEmpty() || entryIsGone(file))
        return;
    if (Window *open = windowShowing(file)) {
        open->bringToFront();
    } else {
        QString error = m_folder.problem(name);
        TextCoding::Decoded decoded;
        if (!error.isEmpty() || !TextFile::read(file, &decoded, &error))
            context().desktop.message(this, error);
        else
            context().documents.openDecoded(file, decoded, true, asText);
    }
    updatePalette();
}

Window *ProposalPalette::windowShowing(const QString &file) const
{
    if (Window *open = context().documents.windowOnFile(file))
        return open;
    // A second window on the copy would drift apart from the document.
    for (Window *window : context().windows.windows()) {
        const PaletteStep *link = window->paletteLink();
        if (window->isOpen() && link && link->file() == file)
            return window;
    }
    return nullptr;
}

bool ProposalPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            openSelected(true);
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
    const QString file = m_folder.entryFile(name);
    if (file.isEmpty() || entryIsGone(file))
        return true;
    QString error;
    if (!m_folder.remove(name, &error))
        context().desktop.message(this, QStringLiteral("The palette entry %1").arg(error));
    updatePalette();
    return true;
}

void ProposalPalette::showSaveToPaletteDialog()
{
    context().desktop.runModal(sharedDialog(m_saveDialog, context().windows.dialogParent()));
}

void ProposalPalette::showPaletteNameWind(const QString &name)
{
    paletteNameWind *dialog = sharedDialog(m_nameDialog, context().windows.dialogParent());
    dialog->setName(name);
    context().desktop.runModal(dialog);
}

QString ProposalPalette::getPaletteFolderItem(const QString &name)
{
    const QString refusal = PaletteFolder::refusal(name);
    if (!refusal.isEmpty()) {
        context().desktop.message(context().windows.dialogParent(), refusal);
        return {};
    }
    const QString problem = m_folder.problem(name);
    if (!problem.isEmpty()) {
        context().desktop.message(context().windows.dialogParent(), problem);
        return {};
    }
    const QString file = m_folder.entryFile(name);
    if (QFileInfo::exists(file)) {
        context().desktop.runModal(sharedDialog(m_replaceDialog, context().windows.dialogParent()));
        if (!Globals::answerIs("doReplace"_L1))
            return {};
        unlinkFrom(file);
    }
    return file;
}

void ProposalPalette::unlinkFrom(const QString &file)
{
    // The replaced entry now holds another window's text: a window that
    // wrote there asks again at its next palette step.
    for (Window *window : context().windows.windows()) {
        PaletteStep *link = window->paletteLink();
        if (link && link->file() == file && window->documentFile() != file)
            link->unlink();
    }
}
