/*
 * Fills a list from the elements of a menu array and, on confirmation, deletes the file of each
 * selected name together with its menu element. Enabling the remove button follows the selection.
 * Elements are looked up by an index from 1 up to the count given at construction, both when the
 * list is filled and when entries are removed. Failures are gathered and shown in one message
 * before the dialog closes.
 */
#include "removeDBwindow.h"

#include "kit/AccessKeys.h"
#include "kit/TabOrder.h"
#include "kit/WindowContext.h"
#include "kit/core/ContentFolders.h"
#include "kit/core/MenuModel.h"
#include "platform/DesignFont.h"
#include "platform/Desktop.h"
#include "tools/core/DatabaseFile.h"

#include <QListWidget>
#include <QPushButton>

namespace {

const QString databaseArray = QStringLiteral("databaseSubMenu");

} // namespace

// The context is kept as a reference, so it must outlive the dialog.
removeDBwindow::removeDBwindow(const WindowContext &context, int databaseCount, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_databaseCount(databaseCount)
    , m_list(new QListWidget(this))
    , m_remove(new QPushButton(QStringLiteral("Remove Selected"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Remove Database"));
    setAccessibleName(windowTitle());
    setModal(true);
    setFixedSize(276, 179);

    QFont font = DesignFont::genevaPoints(9);
    m_list->setObjectName(QStringLiteral("DBlist"));
    m_list->setAccessibleName(QStringLiteral("Databases"));
    m_list->setFont(font);
    m_list->setGeometry(7, 7, 259, 109);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setDragEnabled(false);

    m_remove->setObjectName(QStringLiteral("rButton"));
    m_remove->setAccessibleName(m_remove->text());
    m_remove->setGeometry(127, 124, 139, 20);
    m_remove->setDefault(true);
    // Nothing is selected yet; change() enables the button once something is.
    m_remove->setEnabled(false);

    m_cancel->setObjectName(QStringLiteral("PushButton2"));
    m_cancel->setAccessibleName(m_cancel->text());
    m_cancel->setGeometry(127, 151, 139, 20);

    const MenuModel &menu = m_context.menu;
    for (int i = 1; i <= m_databaseCount; ++i) {
        const int id = menu.findElement(databaseArray, i);
        // An index without an element answers with a negative id and is passed over. With a count
        // of 3 and no element 2, the list shows elements 1 and 3 in rows 0 and 1, so a row number
        // doesn't tell the element's index.
        if (id >= 0)
            m_list->addItem(menu.entry(id).text);
    }

    connect(m_list, &QListWidget::itemSelectionChanged, this, &removeDBwindow::change);
    connect(m_remove, &QPushButton::clicked, this, &removeDBwindow::removeSelected);
    // Escape rejects the dialog, which makes Cancel the cancel button.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void removeDBwindow::change()
{
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
}

// Matches rows to elements by their text, since the two are numbered differently. The menu is
// searched afresh for each index, and an element is taken out after its file is gone; if that
// fails, the element stays.
void removeDBwindow::removeSelected()
{
    MenuModel &menu = m_context.menu;
    QStringList errors;
    for (int row = 0; row < m_list->count(); ++row) {
        if (!m_list->item(row)->isSelected())
            continue;
        const QString name = m_list->item(row)->text();
        // The search goes on after a match, so elements that share a name all go. For the second
        // one the file is already missing, which DatabaseFile::remove() counts as success.
        for (int j = 1; j <= m_databaseCount; ++j) {
            const int id = menu.findElement(databaseArray, j);
            // Exactly that name: on a case-sensitive system "donors" is another file.
            if (id < 0 || menu.entry(id).text != name)
                continue;
            // Each element goes with its own file, so menu and folder stay alike.
            QString error;
            if (DatabaseFile::remove(m_context.folders.userFolder(), menu.entry(id).text, &error))
                menu.removeElement(databaseArray, j);
            else if (!errors.contains(error))
                errors.append(error);
        }
    }
    // Shown before accept(), while the dialog is still there to be the message's parent.
    if (!errors.isEmpty())
        m_context.desktop.message(this, errors.join(QLatin1Char('\n')));
    // The dialog closes as accepted even if some files could not be removed, so that result
    // doesn't mean that all of them are gone.
    accept();
}

void removeDBwindow::showEvent(QShowEvent *event)
{
    // Both helpers run before the base class handles the event, when the constructor has already
    // made and placed the controls. They run again at each showing.
    TabOrder::followReading(this);
    AccessKeys::give(this);
    QDialog::showEvent(event);
}
