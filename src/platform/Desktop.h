#pragma once

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

// The seam to the desktop: file dialogs, message boxes, the beep, modal
// dialogs, page setup and the print dialog. The program uses the real one; tests script it.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Both return an empty string when the user cancels. The save dialog
    // starts at suggestedName: a full path, or a bare name to put in the
    // folder last used.
    virtual QString openFileName(QWidget *parent) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &suggestedName) = 0;
    // The save dialog of an export: its own title and file type ("PDF files
    // (*.pdf)"); a name typed without the suggested name's suffix gets it.
    virtual QString exportFileName(QWidget *parent,
                                   const QString &title,
                                   const QString &filter,
                                   const QString &suggestedName)
        = 0;

    virtual void message(QWidget *parent, const QString &text) = 0;
    virtual void beep() = 0;

    // Runs one of the program's own modal dialogs until it closes.
    virtual void runModal(QDialog *dialog) = 0;

    // Shows the page setup dialog starting from the given settings text
    // (empty: defaults). Returns false when cancelled.
    virtual bool pageSetup(QWidget *parent, const QString &settings, QString *newSettings) = 0;

    // Shows the print dialog for a printer already set to the page layout;
    // the user picks a printer or a PDF file. Returns false when cancelled.
    virtual bool printDialog(QWidget *parent, QPrinter *printer) = 0;
};
