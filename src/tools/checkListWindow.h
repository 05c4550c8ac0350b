/*
 * Declares a window that holds its question widgets in four parallel lists, so that one index
 * picks out a question's label, group box and two radio buttons.
 */
#pragma once

#include "kit/Window.h"

#include <QList>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The final check list: eleven yes/no questions. Nothing is kept; every "No"
// click only warns that the project needs revising.
class checkListWindow : public Window
{
    Q_OBJECT

public:
    explicit checkListWindow(const WindowContext &context);

    static QStringList questions();
    static QString revisionMessage();

    // The count is taken from the labels alone, so it holds for the other lists just as long as
    // all four grow together.
    int questionCount() const { return int(m_labels.size()); }
    // The index starts at zero and must be below questionCount(); QList checks the range by
    // assertion at most, so a release build gives no warning.
    QLabel *label(int question) const { return m_labels[question]; }
    QGroupBox *groupBox(int question) const { return m_groups[question]; }
    QRadioButton *yesButton(int question) const { return m_yes[question]; }
    QRadioButton *noButton(int question) const { return m_no[question]; }
    QPushButton *closeButton() const { return m_close; }

    void opened() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void
    addQuestion(int number, const QString &text, QRect label, QPoint yes, QPoint no, QRect box);
    QRadioButton *addRadio(QGroupBox *box, int number, const QString &caption, QPoint at);

    QList<QLabel *> m_labels;
    QList<QGroupBox *> m_groups;
    QList<QRadioButton *> m_yes;
    QList<QRadioButton *> m_no;
    QPushButton *m_close;
    bool m_closeAsked = false;
};
