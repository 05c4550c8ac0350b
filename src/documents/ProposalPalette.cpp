#include "ProposalPalette.h"

#include "PaletteService.h"
#include "ProposalDesk.h"
#include "TextWindow.h"
#include "documents/DocumentServices.h"
#include "kit/WindowContext.h"
#include "kit/WindowManager.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuModel.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QStyle>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

const QSize designSize(170, 194);
constexpr int captionWidth = 160;
constexpr int captionLineHeight = 16;

// The proposal's title on one line, or on two where one has no room for it;
// only what two lines cannot hold is elided.
QString captionLines(const QString &title, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(title) <= width)
        return title;
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    const int cut = first.textLength();
    return title.left(cut).trimmed() + u'\n'
        + metrics.elidedText(title.mid(cut).trimmed(), Qt::ElideRight, width);
}

} // namespace

ProposalPalette::ProposalPalette(const WindowContext &context)
    : Window(context, Floating)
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
    m_list->setUniformItemSizes(true);
    m_list->setGeometry(5, 5, 160, 184);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::doubleClicked, this, [this] { openSelected(false); });

    m_caption->setObjectName(QStringLiteral("paletteProposal"));
    m_caption->setFont(font);
    m_caption->setGeometry(5, 3, captionWidth, captionLineHeight);
    QPalette white = m_caption->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_caption->setPalette(white);
    m_caption->hide();

    addHandler(QStringLiteral("FileRemoveFromPalette"), [this] { return fileRemoveFromPalette(); });
    connect(&context.palette, &PaletteService::entriesChanged, this, &ProposalPalette::listEntries);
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
    const QString proposal = desk.titleOf(desk.current(), desk.details());
    // The first proposal keeps the design's title; the others say theirs.
    setTitle(desk.current().isFirst() ? QStringLiteral("Palette")
                                      : QStringLiteral("Palette: ") + proposal);
    const bool several = desk.list().all().size() > 1 || !desk.details().title.isEmpty();
    m_caption->setToolTip(proposal);
    // Read whole, whatever the line had room for.
    m_caption->setAccessibleName(proposal);
    // Measured only to be shown: at start-up nothing else needs its font yet.
    if (several) {
        m_caption->setText(captionLines(proposal, m_caption->font(), captionWidth));
        const int extraLines = int(m_caption->text().count(u'\n'));
        m_caption->setGeometry(5,
                               3,
                               captionWidth,
                               captionLineHeight
                                   + extraLines * m_caption->fontMetrics().lineSpacing());
    }
    m_caption->setVisible(several);
    m_list->setAccessibleName(QStringLiteral("Palette entries of \u201C%1\u201D").arg(proposal));
    layoutList(size());
    updatePalette();
}

void ProposalPalette::layoutList(const QSize &size)
{
    // The list is locked to all four edges, below the proposal's name.
    const int top = m_caption->isHidden() ? 5 : m_caption->geometry().bottom() + 3;
    m_list->setGeometry(5, top, size.width() - 10, size.height() - top - 5);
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
    context().palette.setOpen(true);
    updatePalette();
}

void ProposalPalette::closed()
{
    context().palette.setOpen(false);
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

const PaletteFolder &ProposalPalette::folder() const
{
    return context().palette.folder();
}

void ProposalPalette::updatePalette()
{
    context().palette.updatePalette();
}

void ProposalPalette::listEntries()
{
    // It is read again at every activation; a folder as it was leaves the
    // rows alone.
    const QStringList names = context().palette.entries();
    if (!shows(names))
        fill(names);
}

bool ProposalPalette::shows(const QStringList &names) const
{
    if (m_list->count() != names.size())
        return false;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text() != names[i])
            return false;
    }
    return true;
}

void ProposalPalette::fill(const QStringList &names)
{
    const QString selected = selectedEntry();
    m_list->clear();
    if (!names.isEmpty() && m_icon.isNull())
        m_icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &name : names) {
        // Made whole before the list takes it: a row changed inside the
        // list tells the view every time.
        auto *row = new QListWidgetItem(m_icon, name);
        // The list cuts a long name; the pointer shows it whole.
        row->setToolTip(name);
        m_list->addItem(row);
        if (name == selected)
            m_list->setCurrentItem(row);
    }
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

QString ProposalPalette::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void ProposalPalette::openSelected(bool asText)
{
    context().palette.openEntry(selectedEntry(), asText);
}

bool ProposalPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
            // The keyboard reaches an entry without choosing it; Return means that one.
            if (m_list->selectedItems().isEmpty() && m_list->currentItem())
                m_list->currentItem()->setSelected(true);
            openSelected(true);
        }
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
    context().palette.removeEntry(selectedEntry());
    return true;
}
