#pragma once

#include <QDialog>

class QPushButton;

// "Save changes to <title> before closing?" with Save, Cancel and Don't Save. The
// pressed button's answer is left in Globals::dialogResult.
class SaveChanges : public QDialog
{
    Q_OBJECT

public:
    explicit SaveChanges(const QString &documentTitle, QWidget *parent = nullptr);

    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *dontSaveButton() const { return m_dontSave; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void answer(const QString &result);

    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_dontSave;
};
