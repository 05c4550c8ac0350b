/*
 * Shows two tables, the open proposal's parts with the expected ones still missing, and all
 * proposals in deadline order. Both are refilled whole from the desk: its signals start a zero
 * timer, and refresh then fills the models and sets widths and current rows. Rows carry their
 * entry name or proposal key under keyRole, which is how a chosen row leads back to the palette or
 * the desk. Ticking a Final box saves through the desk and ends in another refill; m_filling keeps
 * the fills from being taken for such ticks.
 */
#include "ProposalOverview.h"

#include "DocumentServices.h"
#include "PaletteService.h"
#include "ProposalDesk.h"
#include "documents/core/AssemblyOrder.h"
#include "documents/core/Deadline.h"
#include "documents/core/PaletteFolder.h"
#include "documents/core/PartSummary.h"
#include "kit/WindowContext.h"
#include "kit/core/MenuModel.h"
#include "kit/core/UserSettings.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Marks a length over its limit and a missed deadline alike.
const QColor overColour(200, 0, 0);

QStandardItem *cell(const QString &text)
{
    // A screen reader reads the cell's text, which is all it shows.
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// A part without a known time of change gets an empty cell.
QString changedText(const QDateTime &changed)
{
    return changed.isValid() ? QLocale().toString(changed, QLocale::ShortFormat) : QString();
}

// The parts a proposal is expected to have, as the Components menu lists
// them; "Project Management" and "Addenda" only group the parts under them,
// and the table of contents is made when the proposal is assembled.
QStringList expectedParts()
{
    QStringList parts = AssemblyOrder::proposalParts();
    // Matched by exact text, so a group renamed in AssemblyOrder would turn up as a missing part.
    for (const char *group : { "Table of Contents", "Project Management", "Addenda" })
        parts.removeAll(QString::fromLatin1(group));
    return parts;
}

// As wide as the widest text of each column, measured by the font alone:
// asking every cell's delegate took longer than filling the table.
void fitColumns(QTableView *view, const QStandardItemModel *model)
{
    const QFontMetrics cells(view->font());
    const QFontMetrics headings(view->horizontalHeader()->font());
    // Margins on both sides and 8 pixels of air: with a margin of 3, a text 90 wide asks for 90 +
    // 6 + 8 = 104.
    const int padding
        = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
    const int checkBox = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 8;
    // Rows repeat their texts ("Document", "2,000 words"): each is measured once.
    QHash<QString, int> measured;
    auto widthOf = [&](const QString &text) {
        auto found = measured.constFind(text);
        if (found == measured.constEnd())
            found = measured.insert(text, cells.horizontalAdvance(text));
        return *found;
    };
    for (int column = 0; column < model->columnCount(); ++column) {
        // Starting from the heading keeps the columns readable when the table has no rows.
        int width = headings.horizontalAdvance(model->horizontalHeaderItem(column)->text()) + 16;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStandardItem *item = model->item(row, column);
            // Items are used unchecked, so each row must fill every column; that is why the fill
            // methods add empty cells too.
            width = qMax(width,
                         widthOf(item->text()) + padding + (item->isCheckable() ? checkBox : 0));
        }
        view->setColumnWidth(column, width);
    }
}

QTableView *table(const char *name, const QString &accessibleName, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(accessibleName);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next widget instead of walking through the cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setAccessibleName(accessibleName + QStringLiteral(": columns"));
    view->verticalHeader()->setAccessibleName(accessibleName + QStringLiteral(": rows"));
    // The last column takes up the width left over, so the width fitColumns gives it is not the
    // final word.
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(false);
    return view;
}

} // namespace

ProposalOverview::ProposalOverview(const WindowContext &context, ProposalDesk &desk)
    : Window(context, Document)
    , m_desk(desk)
    , m_partsLabel(new QLabel(this))
    , m_parts(table("overviewParts", QStringLiteral("This proposal's parts"), this))
    , m_proposals(table("overviewProposals", QStringLiteral("All proposals"), this))
    , m_partsModel(new QStandardItemModel(0, PartColumns, this))
    , m_proposalsModel(new QStandardItemModel(0, ProposalColumns, this))
    , m_refresh(new QTimer(this))
{
    setTitle(QStringLiteral("Overview"));
    setMinimumSize(200, 160);
    resize(780, 540);

    m_partsModel->setHorizontalHeaderLabels({ QStringLiteral("Part"),
                                              QStringLiteral("Kind"),
                                              QStringLiteral("Length"),
                                              QStringLiteral("Last changed"),
                                              QStringLiteral("Final") });
    m_proposalsModel->setHorizontalHeaderLabels({ QStringLiteral("Title"),
                                                  QStringLiteral("Funder"),
                                                  QStringLiteral("Amount"),
                                                  QStringLiteral("Deadline"),
                                                  QStringLiteral("Days left"),
                                                  QStringLiteral("Status") });
    // Filled before the views see the models, which then lay out once.
    m_filling = true;
    fillParts();
    fillProposals();
    m_filling = false;
    m_parts->setModel(m_partsModel);
    m_proposals->setModel(m_proposalsModel);
    showFilled();

    auto *allLabel = new QLabel(QStringLiteral("&All proposals"), this);
    allLabel->setBuddy(m_proposals);
    m_partsLabel->setBuddy(m_parts);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_partsLabel);
    layout->addWidget(m_parts, 3);
    layout->addWidget(allLabel);
    layout->addWidget(m_proposals, 2);

    // The filter lets eventFilter see the table's keys before the table does.
    m_parts->installEventFilter(this);
    connect(m_parts, &QAbstractItemView::activated, this, &ProposalOverview::openPart);
    connect(m_proposals, &QAbstractItemView::activated, this, &ProposalOverview::openProposal);
    // Connected after the first fill; later fills run with the connection in place and depend on
    // m_filling.
    connect(m_partsModel, &QStandardItemModel::itemChanged, this, &ProposalOverview::finalChanged);

    // Several changes in one step (a save refreshes the palette too) fill once.
    m_refresh->setSingleShot(true);
    // Zero still waits for the event loop, so the step that caused the change finishes before the
    // tables are read again.
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &ProposalOverview::refresh);
    connect(&desk, &ProposalDesk::switched, this, &ProposalOverview::refreshSoon);
    connect(&desk, &ProposalDesk::detailsChanged, this, &ProposalOverview::refreshSoon);
    connect(&desk, &ProposalDesk::partsChanged, this, &ProposalOverview::refreshSoon);
    addHandler(QStringLiteral("FileClose"), [this] {
        requestClose();
        return true;
    });
}

void ProposalOverview::opened()
{
    // Beside the palette and above the documents' cascade, with room for both tables.
    moveTo(190, 8);
}

// Starting a running timer only restarts it, so three signals in one step lead to one refresh.
void ProposalOverview::refreshSoon()
{
    m_refresh->start();
}

void ProposalOverview::refresh()
{
    // This fill covers any refresh still waiting, so that one is dropped.
    m_refresh->stop();
    m_filling = true;
    fillParts();
    fillProposals();
    m_filling = false;
    showFilled();
}

// Runs after both fills, as it needs the finished rows and the row numbers they noted. A row
// number of -1 becomes 0; in an empty table the index is then invalid and no row is current.
void ProposalOverview::showFilled()
{
    fitColumns(m_parts, m_partsModel);
    fitColumns(m_proposals, m_proposalsModel);
    // Always on a row, the first when none was, so the first key acts at once.
    m_parts->setCurrentIndex(m_partsModel->index(std::max(m_currentPart, 0), PartName));
    m_proposals->setCurrentIndex(
        m_proposalsModel->index(std::max(m_currentProposal, 0), ProposalTitle));
}

void ProposalOverview::fillParts()
{
    // Taken before the rows go, and by name, since a row's number may change with the refill. In
    // the constructor the view has no model yet, so this is empty.
    const QString selected
        = m_parts->currentIndex().siblingAtColumn(PartName).data(keyRole).toString();
    // Removes the rows but keeps the headings, which clear() would take away too.
    m_partsModel->setRowCount(0);
    m_currentPart = -1;
    m_partsLabel->setText(QStringLiteral("&This proposal's parts: %1")
                              .arg(m_desk.titleOf(m_desk.current(), m_desk.details())));
    const PaletteFolder folder = PaletteFolder::at(m_desk.paletteFolder());
    const QStringList entries = AssemblyOrder::proposalOrder(folder.entries());
    QStringList files;
    for (const QString &name : entries)
        files.append(folder.entryFile(name));
    // entries, files and limits run parallel: the same i means the same part in all three, so none
    // may be filtered or sorted alone.
    const QList<DocumentLimit> limits = m_desk.partCache().limits(files, UserSettings::fileName());
    QList<int> present;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &name = entries[i];
        const PartSummary part = m_desk.partCache().summary(name, files[i], limits[i]);
        present.append(m_desk.partCache().partOf(name));
        // A problem wins over everything else. Otherwise a budget shows its requested total, or
        // "No total row" if it has none, and a document shows its count.
        QString length = part.problem;
        if (part.problem.isEmpty() && part.budget)
            length = part.requested
                ? QStringLiteral("Total requested: ") + ProposalDetails::amountText(*part.requested)
                : QStringLiteral("No total row");
        else if (part.problem.isEmpty())
            length = part.countText();
        QList<QStandardItem *> row {
            cell(name),
            cell(part.budget ? QStringLiteral("Budget") : QStringLiteral("Document")),
            cell(length),
            cell(changedText(part.changed)),
            cell(QString()),
        };
        if (part.over() > 0)
            row[PartLength]->setForeground(overColour);
        const bool final = m_desk.details().isFinal(name);
        QStandardItem *mark = row[PartFinal];
        // Being not editable stops typing only; the box can still be ticked.
        mark->setCheckable(true);
        mark->setCheckState(final ? Qt::Checked : Qt::Unchecked);
        // Said beside the box, so the eye and a screen reader get the same.
        mark->setText(final ? QStringLiteral("Final") : QStringLiteral("Not final"));
        // Later lookups use this name and not the cell's text.
        row.first()->setData(name, keyRole);
        m_partsModel->appendRow(row);
        // Asked after appendRow, because an item outside a model has no row to report.
        if (name == selected)
            m_currentPart = row.first()->row();
    }
    const QStringList expected = expectedParts();
    for (const QString &part : expected) {
        // Both sides go through partOf, so an entry is matched by the part it stands for and not
        // by its bare name.
        if (present.contains(m_desk.partCache().partOf(part)))
            continue;
        // These rows get neither a key nor a check box, so Space does nothing to them. openPart
        // knows them by the word "Missing", which must stay the same in both places.
        QList<QStandardItem *> row { cell(part),
                                     cell(QStringLiteral("Missing")),
                                     cell(QStringLiteral("Not on the palette yet")),
                                     cell(QString()),
                                     cell(QString()) };
        for (QStandardItem *item : row)
            item->setForeground(QColor(110, 110, 110));
        m_partsModel->appendRow(row);
    }
}

void ProposalOverview::fillProposals()
{
    // Read once, so the order, the days left and the missed marks all count from the same day,
    // even around midnight.
    const QDate today = QDate::currentDate();
    const QList<ProposalList::Proposal> proposals = m_desk.list().all();
    const QList<ProposalDetails> details = m_desk.allDetails(proposals);
    m_proposalsModel->setRowCount(0);
    // Unlike the parts, the earlier selection is not kept: the current row goes to the open
    // proposal.
    m_currentProposal = -1;
    for (int index : Deadline::order(details, today)) {
        const ProposalDetails &one = details[index];
        QString daysLeft = Deadline::daysLeftText(one.deadline, today);
        // Missed is said in words as well as in colour, by adding ", missed" to the days-left
        // text.
        const bool missed = Deadline::isMissed(one, today);
        if (missed)
            daysLeft += QStringLiteral(", missed");
        const bool open = proposals[index] == m_desk.current();
        QList<QStandardItem *> row {
            cell(m_desk.titleOf(proposals[index], one)
                 + (open ? QStringLiteral(" (open)") : QString())),
            cell(one.funder),
            cell(ProposalDetails::amountText(one.amount)),
            cell(one.deadline.isValid() ? QLocale().toString(one.deadline, QLocale::ShortFormat)
                                        : QString()),
            cell(daysLeft),
            cell(ProposalDetails::statusName(one.status)),
        };
        if (missed)
            row[ProposalDaysLeft]->setForeground(overColour);
        // The title cell may end in " (open)" and two titles may be alike, so the key is kept
        // apart from the text.
        row.first()->setData(proposals[index].key, keyRole);
        m_proposalsModel->appendRow(row);
        if (open)
            m_currentProposal = row.first()->row();
    }
}

// A missing part has no entry to open, so its row is passed over.
void ProposalOverview::openPart(const QModelIndex &index)
{
    if (m_partsModel->item(index.row(), PartKind)->text() == QLatin1String("Missing"))
        return;
    context().palette.openEntry(index.siblingAtColumn(PartName).data(keyRole).toString(), false);
}

// The table is not touched here: the desk's switched signal brings the refill. For the proposal
// already open no signal comes and the rows stay.
void ProposalOverview::openProposal(const QModelIndex &index)
{
    m_desk.switchTo(index.siblingAtColumn(ProposalTitle).data(keyRole).toString());
}

void ProposalOverview::finalChanged(QStandardItem *item)
{
    // itemChanged fires for any change to any cell, so both a fill and the other columns have to
    // be shut out.
    if (m_filling || item->column() != PartFinal)
        return;
    // Works on a copy of all the details with one mark changed, because setDetails takes and saves
    // them whole.
    ProposalDetails details = m_desk.details();
    const QString name = m_partsModel->item(item->row(), PartName)->data(keyRole).toString();
    details.setFinal(name, item->checkState() == Qt::Checked);
    // A mark that could not be kept goes back as it was, at the refill.
    m_desk.setDetails(details);
    // A failed save sends no signal, so the refill that puts the box back has to be asked for
    // here. After a successful one the timer merges both requests.
    refreshSoon();
}

bool ProposalOverview::eventFilter(QObject *watched, QEvent *event)
{
    // Rows are chosen whole, so Space marks the row's part whichever of its
    // cells is current; the view alone would only toggle the box's own cell.
    if (watched == m_parts && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Null when the table has no current row, hence the test of mark below.
        QStandardItem *mark = m_partsModel->item(m_parts->currentIndex().row(), PartFinal);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && mark
            && mark->isCheckable()) {
            // Changes the item just as a click would, so itemChanged leads to finalChanged and the
            // mark is saved there.
            mark->setCheckState(mark->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            // Ends the key press here; passed on, it would let the view toggle the box back when
            // that cell is current.
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

void ProposalOverview::enableMenuItems(MenuModel &menu)
{
    // Goes with the FileClose handler added in the constructor.
    menu.setEnabled(QStringLiteral("FileClose"));
}
