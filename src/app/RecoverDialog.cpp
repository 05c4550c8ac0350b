/*
 * Lists the recovery copies it is given in a tree, one checked row per entry, and ends with a word
 * that says what the user chose. The two buttons and every other way of closing meet in answer(),
 * which stores that word in Globals::dialogResult before the dialog finishes. A caller reads the
 * word first, then calls chosen() while the dialog still exists, because the check marks live in
 * the tree.
 */
#include "RecoverDialog.h"

#include "kit/AccessKeys.h"
#include "kit/core/Globals.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString fileText(const RecoveryFolder::Entry &entry)
{
    // An empty file name means the work never had a file. Otherwise the state note, if there is
    // one, follows the name after a dash.
    if (entry.copy.file.isEmpty())
        return QStringLiteral("not saved yet");
    const QString note = RecoveryFolder::stateNote(entry.state);
    return note.isEmpty() ? entry.copy.file : entry.copy.file + QStringLiteral(" \u2014 ") + note;
}

} // namespace

RecoverDialog::RecoverDialog(const QList<RecoveryFolder::Entry> &entries, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_entries(entries)
    , m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Recover Unsaved Work"));
    setAccessibleName(windowTitle());
    setModal(true);
    resize(860, 300);

    auto *text = new QLabel(QStringLiteral("Tessaly did not end cleanly last time. These windows "
                                           "held work that was not saved:"),
                            this);
    text->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("RecoveryList"));
    m_list->setAccessibleName(QStringLiteral("Unsaved work"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({ QStringLiteral("Title"),
                              QStringLiteral("File"),
                              QStringLiteral("Time"),
                              QStringLiteral("Begins") });
    const QLocale locale;
    // Rows are appended in the order of the entries, none left out, so row i stands for
    // m_entries[i]. chosen() relies on this; sorting or filtering the tree would make it return
    // the wrong entries.
    for (const RecoveryFolder::Entry &entry : entries) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, entry.copy.title);
        item->setText(1, fileText(entry));
        item->setText(2, locale.toString(entry.copy.time.toLocalTime(), QLocale::ShortFormat));
        item->setText(3, entry.copy.firstWords());
        item->setToolTip(1, item->text(1));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With no entries topLevelItem(0) is null, which leaves the list without a current item.
    m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *recover
        = buttons->addButton(QStringLiteral("Recover"), QDialogButtonBox::AcceptRole);
    QPushButton *discard
        = buttons->addButton(QStringLiteral("Discard"), QDialogButtonBox::DestructiveRole);
    recover->setObjectName(QStringLiteral("PushButton1"));
    discard->setObjectName(QStringLiteral("PushButton2"));
    recover->setDefault(true);
    // A button of DestructiveRole makes the button box emit neither accepted nor rejected, so both
    // buttons are connected through clicked.
    connect(recover, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Recover")); });
    connect(discard, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Discard")); });

    auto *later = new QLabel(
        QStringLiteral("Unchecked items, and all of them when you close this window, are offered "
                       "again at the next start."),
        this);
    later->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list);
    layout->addWidget(later);
    layout->addWidget(buttons);
    AccessKeys::give(this);
    m_list->setFocus();
}

QList<RecoveryFolder::Entry> RecoverDialog::chosen() const
{
    QList<RecoveryFolder::Entry> result;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        // The row number picks the entry: with rows 0 and 2 checked out of three, the result holds
        // entries 0 and 2 in that order.
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            result.append(m_entries.at(i));
    }
    return result;
}

void RecoverDialog::answer(const QString &result)
{
    Globals::dialogResult = result;
    // Accepted is the result code for "Later" too, so only Globals::dialogResult tells the answers
    // apart. Calling done() directly also keeps reject(), which comes through here, from calling
    // itself.
    done(Accepted);
}

// QDialog calls this for Escape and for the title bar's close button, so both end as "Later".
void RecoverDialog::reject()
{
    // Nothing is lost by answering later.
    answer(QStringLiteral("Later"));
}
