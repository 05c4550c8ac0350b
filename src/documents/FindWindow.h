#pragma once

#include "kit/Window.h"

class EditFieldPlus;
class QCheckBox;
class QPushButton;
class TextWindow;

// The Find dialog: one for all documents and not modal. It searches the
// frontmost document window behind it.
class FindWindow : public Window
{
    Q_OBJECT

public:
    explicit FindWindow(const WindowContext &context);

    EditFieldPlus *findText() const { return m_findText; }
    QCheckBox *startBox() const { return m_startBox; }
    QCheckBox *wrapBox() const { return m_wrapBox; }
    QPushButton *findButton() const { return m_findButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Puts the text to find in place, selected so typing replaces it.
    void setFindText(const QString &text);

    void opened() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void findTextChange();
    void findButtonAction();
    TextWindow *searchedDocument() const;

    EditFieldPlus *m_findText;
    QCheckBox *m_startBox;
    QCheckBox *m_wrapBox;
    QPushButton *m_findButton;
    QPushButton *m_cancelButton;
};
