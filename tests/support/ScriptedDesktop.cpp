/*
 * Answers the program's dialogs from queues a test fills beforehand, and records what was asked,
 * shown or beeped. File, print and modal answers are taken from the front, so a queue must follow
 * the order in which its dialogs come up. A file or modal dialog without an answer is cancelled
 * and counted in unexpectedDialogs; page setup and printing just cancel. runModal() either presses
 * a button by its caption or hands the dialog to waitForClose(), which runs an event loop until
 * the dialog closes or the limit passes.
 */
#include "ScriptedDesktop.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

const QString ScriptedDesktop::waitUntilClosed = QStringLiteral("<wait until closed>");

QString ScriptedDesktop::openFileName(QWidget *)
{
    if (openAnswers.isEmpty()) {
        ++unexpectedDialogs;
        return {};
    }
    return openAnswers.takeFirst();
}

QString ScriptedDesktop::saveFileName(QWidget *, const QString &suggestedName)
{
    saveSuggestions.append(suggestedName);
    if (saveAnswers.isEmpty()) {
        ++unexpectedDialogs;
        return {};
    }
    return saveAnswers.takeFirst();
}

QString ScriptedDesktop::exportFileName(QWidget *parent,
                                        const QString &title,
                                        const QString &filter,
                                        const QString &suggestedName)
{
    exportDialogs.append(title + QLatin1Char('|') + filter);
    return saveFileName(parent, suggestedName);
}

void ScriptedDesktop::message(QWidget *, const QString &text)
{
    messages.append(text);
}

void ScriptedDesktop::beep()
{
    ++beeps;
}

void ScriptedDesktop::runModal(QDialog *dialog)
{
    modalTitles.append(dialog->windowTitle());
    if (modalAnswers.isEmpty()) {
        ++unexpectedDialogs;
        dialog->reject();
        return;
    }
    const QString caption = modalAnswers.takeFirst();
    if (caption == waitUntilClosed) {
        waitForClose(dialog);
        return;
    }
    dialog->show();
    if (modalInput)
        modalInput(dialog);
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // A caption is matched as shown, without its access key's mark.
        QString shown = button->text();
        // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single
        // marks go: "&Save && Close" becomes "Save & Close".
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(u'&')
            .replace(u'\x01', u'&');
        if (shown == caption) {
            button->click();
            return;
        }
    }
    ++unexpectedDialogs;
    dialog->reject();
}

void ScriptedDesktop::waitForClose(QDialog *dialog)
{
    // The dialog may be deleted while the loop runs, so afterwards it is reached through the
    // guard.
    QPointer<QDialog> guard(dialog);
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    dialog->show();
    limit.start(modalWaitLimit);
    // A dialog that closed during show() has already sent finished, and a quit before exec() is
    // lost, so entering the loop would wait out the whole limit.
    if (dialog->isVisible())
        loop.exec();
    if (guard && guard->isVisible()) {
        ++unexpectedDialogs; // it never closed itself
        guard->reject();
    }
}

bool ScriptedDesktop::pageSetup(QWidget *, const QString &settings, QString *newSettings)
{
    pageSetupStarts.append(settings);
    // A null string cancels; an empty one that is not null is returned as settings.
    if (pageSetupAnswer.isNull())
        return false;
    *newSettings = pageSetupAnswer;
    return true;
}

bool ScriptedDesktop::printDialog(QWidget *, QPrinter *printer)
{
    ++printDialogs;
    const QString path = printAnswers.isEmpty() ? QString() : printAnswers.takeFirst();
    if (path.isEmpty())
        return false;
    // What the dialog's "Print to File (PDF)" does.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return true;
}
