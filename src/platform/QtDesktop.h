#pragma once

#include "Desktop.h"

class QtDesktop : public Desktop
{
public:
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

    // Where a file dialog starts: the folder of the last file chosen in
    // either dialog (the home folder at first), or the suggested full path.
    QString startFolder() const;
    QString startPath(const QString &suggestedName) const;
    void remember(const QString &chosenPath);

private:
    QString m_lastFolder;
};
