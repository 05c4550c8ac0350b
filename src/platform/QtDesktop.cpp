#include "QtDesktop.h"

#include "PageSetupDialog.h"
#include "PageSetupText.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {

// The program's one document type, "text": plain text files. No extension is
// registered for it, so every file is offered and names are kept as typed.
const QString textFilter = QStringLiteral("text (*);;Text files (*.txt *.text)");

// The window to give the keyboard back to after a dialog: the active one, or
// else the one the dialog belongs to (another dialog may just have closed).
QWidget *askingWindow(QWidget *parent)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return parent ? parent->window() : nullptr;
}

// Widens the toolkit's own file dialog, once it is shown, until the name,
// size, type and date columns fit at the fonts in use: its own size leaves
// the last ones cut. A native dialog keeps its size.
void fitColumns(QFileDialog *dialog)
{
    auto *tree = dialog->findChild<QTreeView *>();
    if (!tree || !tree->isVisible())
        return;
    QHeaderView *header = tree->header();
    int wanted = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        if (i > 0)
            header->resizeSection(i, qMax(header->sectionSize(i), header->sectionSizeHint(i)));
        wanted += header->sectionSize(i);
    }
    const int missing = wanted - tree->viewport()->width();
    if (missing <= 0)
        return;
    int width = dialog->width() + missing + header->sectionSizeHint(0) / 4;
    if (const QScreen *screen = dialog->screen())
        width = qMin(width, screen->availableGeometry().width());
    dialog->resize(width, dialog->height());
}

// Runs a file dialog; the path chosen, or empty when it was cancelled.
QString runFileDialog(QFileDialog &dialog)
{
    QTimer::singleShot(0, &dialog, [&dialog] { fitColumns(&dialog); });
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QString QtDesktop::startFolder() const
{
    return m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder;
}

QString QtDesktop::startPath(const QString &suggestedName) const
{
    if (QFileInfo(suggestedName).isAbsolute())
        return suggestedName;
    return QDir(startFolder()).filePath(suggestedName);
}

void QtDesktop::remember(const QString &chosenPath)
{
    if (!chosenPath.isEmpty())
        m_lastFolder = QFileInfo(chosenPath).absolutePath();
}

QString QtDesktop::openFileName(QWidget *parent)
{
    QPointer<QWidget> asking = askingWindow(parent);
    QFileDialog dialog(parent, QStringLiteral("Open"), startFolder(), textFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = runFileDialog(dialog);
    if (asking)
        asking->activateWindow();
    remember(path);
    return path;
}

QString QtDesktop::saveFileName(QWidget *parent, const QString &suggestedName)
{
    // The dialog itself asks before it replaces an existing file.
    QPointer<QWidget> asking = askingWindow(parent);
    QFileDialog dialog(parent, QStringLiteral("Save"), QString(), textFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(startPath(suggestedName));
    const QString path = runFileDialog(dialog);
    if (asking)
        asking->activateWindow();
    remember(path);
    return path;
}

QString QtDesktop::exportFileName(QWidget *parent,
                                  const QString &title,
                                  const QString &filter,
                                  const QString &suggestedName)
{
    QPointer<QWidget> asking = askingWindow(parent);
    QFileDialog dialog(parent, title, startPath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    dialog.selectFile(startPath(suggestedName));
    dialog.setAccessibleName(title);
    const QString path = runFileDialog(dialog);
    if (asking)
        asking->activateWindow();
    remember(path);
    return path;
}

void QtDesktop::message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tessaly"), text, QMessageBox::Ok, parent);
    box.setAccessibleName(QStringLiteral("Tessaly"));
    box.exec();
}

void QtDesktop::beep()
{
    QApplication::beep();
}

void QtDesktop::runModal(QDialog *dialog)
{
    // Give the keyboard back to the window that asked, whatever the window
    // manager (or the lack of one) activates when the dialog goes away.
    QPointer<QWidget> asking = askingWindow(dialog->parentWidget());
    dialog->exec();
    if (asking)
        asking->activateWindow();
}

bool QtDesktop::pageSetup(QWidget *parent, const QString &settings, QString *newSettings)
{
    // Empty settings start from the defaults that printing uses too.
    QPrinter printer;
    printer.setPageLayout(PageSetupText::toLayout(settings));
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        PageSetupDialog dialog(printer.pageLayout(), parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *newSettings = PageSetupText::fromLayout(dialog.pageLayout());
        return true;
    }
    QPageSetupDialog dialog(&printer, parent);
    dialog.setAccessibleName(QStringLiteral("Page Setup"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *newSettings = PageSetupText::fromLayout(printer.pageLayout());
    return true;
}

bool QtDesktop::printDialog(QWidget *parent, QPrinter *printer)
{
    // Without a printer installed the dialog offers printing to a PDF file.
    QPointer<QWidget> asking = askingWindow(parent);
    QPrintDialog dialog(printer, parent);
    dialog.setAccessibleName(QStringLiteral("Print"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (asking)
        asking->activateWindow();
    return accepted;
}
