#pragma once

#include <QDialog>
#include <QList>
#include <QStyle>
#include <functional>

class QLabel;
class QPushButton;

// A small movable modal dialog whose buttons leave their answer in
// Globals::dialogResult and close it. Escape and the close box give the
// cancel button's answer.
class AnswerDialog : public QDialog
{
    Q_OBJECT

public:
    AnswerDialog(const QString &title, QSize size, QWidget *parent = nullptr);

    // Grows a word-wrapped text of a dialog placed by position to the height
    // its words take at its width, and the dialog with it, moving what
    // stands below the text down: no message is cut at the fonts in use.
    static void fitText(QWidget *dialog, QLabel *text);

public Q_SLOTS:
    void reject() override;

protected:
    QLabel *addIcon(QStyle::StandardPixmap icon, const QString &role, const QRect &geometry);
    QLabel *addText(const QString &text, const QRect &geometry);
    QPushButton *addButton(const char *name,
                           const QString &caption,
                           const QRect &geometry,
                           std::function<QString()> answer);
    void setCancelAnswer(const QString &answer) { m_cancelAnswer = answer; }
    void showEvent(QShowEvent *event) override;

private:
    void answer(const QString &result);

    QString m_cancelAnswer;
    QList<QLabel *> m_texts;
};
