#include "ScriptedDesktop.h"

#include <QAbstractButton>
#include <QDialog>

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
    dialog->show();
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ++unexpectedDialogs;
    dialog->reject();
}

bool ScriptedDesktop::pageSetup(QWidget *, const QString &settings, QString *newSettings)
{
    pageSetupStarts.append(settings);
    if (pageSetupAnswer.isNull())
        return false;
    *newSettings = pageSetupAnswer;
    return true;
}
