#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;

// A question with a few answers: each button leaves its caption in
// Globals::dialogResult; Escape and the close box give the last one's.
class ChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    ChoiceDialog(const QString &title,
                 const QString &text,
                 const QStringList &answers,
                 QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }

public Q_SLOTS:
    void reject() override;

private:
    void answer(const QString &result);

    QLabel *m_text;
    QString m_cancelAnswer;
};
