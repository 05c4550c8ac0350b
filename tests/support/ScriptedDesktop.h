#pragma once

#include "platform/Desktop.h"

#include <QStringList>
#include <functional>

// A desktop whose dialogs answer from a script, and which records what the
// program told the user.
class ScriptedDesktop : public Desktop
{
public:
    // File dialogs take their answers in order; an empty answer cancels.
    QStringList openAnswers;
    QStringList saveAnswers;
    // Modal dialogs: the caption of the button to press, in order.
    QStringList modalAnswers;
    // Fills in a modal dialog's fields before its button is pressed.
    std::function<void(QDialog *)> modalInput;
    // An answer that presses nothing: the dialog runs until it closes by
    // itself (its timer, a key, a click), for at most modalWaitLimit ms.
    static const QString waitUntilClosed;
    int modalWaitLimit = 10000;
    // Page setup: the settings to return, or a null string to cancel.
    QString pageSetupAnswer;
    // Print dialog: the PDF file to print to, in order; an empty answer cancels.
    QStringList printAnswers;

    QStringList messages;
    QStringList modalTitles;
    QStringList saveSuggestions;
    // The title and file type of each export's save dialog, "title|filter";
    // its answers come from saveAnswers.
    QStringList exportDialogs;
    QStringList pageSetupStarts;
    int printDialogs = 0;
    int beeps = 0;
    int unexpectedDialogs = 0;

    QString openFileName(QWidget *parent) override;
    QString saveFileName(QWidget *parent, const QString &suggestedName) override;
    QString exportFileName(QWidget *parent,
                           const QString &title,
                           const QString &filter,
                           const QString &suggestedName) override;
    void message(QWidget *parent, const QString &text) override;
    void beep() override;
    void runModal(QDialog *dialog) override;
    bool pageSetup(QWidget *parent, const QString &settings, QString *newSettings) override;
    bool printDialog(QWidget *parent, QPrinter *printer) override;

private:
    void waitForClose(QDialog *dialog);
};
