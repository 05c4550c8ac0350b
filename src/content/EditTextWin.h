#pragma once

#include "kit/RecoveryKeeper.h"
#include "kit/SaveOnClose.h"
#include "kit/Window.h"

class EditFieldPlus;
class QFrame;

// The notes: one editable text, written back into the content folder
// whenever the window closes.
class EditTextWin : public Window
{
    Q_OBJECT

public:
    QWidget *initialFocus() const override;
    explicit EditTextWin(const WindowContext &context);

    EditFieldPlus *EditTextField() const { return m_field; }

    void load(const QString &text);
    // The same, saving the text back in its file's coding.
    void load(const TextCoding::Decoded &decoded);
    // Puts back the text a recovery copy kept; it is written when the
    // window closes.
    void restore(const RecoveryCopy &copy);
    RecoveryKeeper &recovery() { return m_recovery; }

    void enableMenuItems(MenuModel &menu) override;
    bool cancelClose() override;
    void closed() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString notesFile() const;
    std::optional<RecoveryCopy> recoveryCopy() const;

    EditFieldPlus *m_field;
    QFrame *m_placard;
    SaveOnClose m_saving;
    RecoveryKeeper m_recovery;
};
