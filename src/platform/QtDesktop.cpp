#include "QtDesktop.h"

#include "PageSetupDialog.h"
#include "PageSetupText.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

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
    const QString path
        = QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), startFolder(), textFilter);
    if (asking)
        asking->activateWindow();
    remember(path);
    return path;
}

QString QtDesktop::saveFileName(QWidget *parent, const QString &suggestedName)
{
    // The dialog itself asks before it replaces an existing file.
    QPointer<QWidget> asking = askingWindow(parent);
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Save"), startPath(suggestedName), textFilter);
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
    const QString path
        = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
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
