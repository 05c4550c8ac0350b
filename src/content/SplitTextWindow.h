#pragma once

#include "kit/RecoveryKeeper.h"
#include "kit/SaveOnClose.h"
#include "kit/Window.h"

class EditFieldPlus;

// A background worksheet: grey read-only advice above the user's own text,
// which is written back into the content folder whenever the window closes.
class SplitTextWindow : public Window
{
    Q_OBJECT

public:
    QWidget *initialFocus() const override;
    explicit SplitTextWindow(const WindowContext &context);

    EditFieldPlus *StaticTextField() const { return m_static; }
    EditFieldPlus *EditTextField() const { return m_edit; }

    // The window's folder inside "Data Files" while it is open.
    QString hidePath() const { return m_hidePath; }
    void setHidePath(const QString &folder) { m_hidePath = folder; }

    void load(const QString &advice, const QString &worksheet);
    // The same, saving the worksheet back in its file's coding.
    void load(const QString &advice, const TextCoding::Decoded &worksheet);
    // Puts back the worksheet a recovery copy kept; it is written when the
    // window closes.
    void restore(const RecoveryCopy &copy);
    RecoveryKeeper &recovery() { return m_recovery; }

    void enableMenuItems(MenuModel &menu) override;
    bool cancelClose() override;
    void closed() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<RecoveryCopy> recoveryCopy() const;

    EditFieldPlus *m_static;
    EditFieldPlus *m_edit;
    QString m_hidePath;
    SaveOnClose m_saving;
    RecoveryKeeper m_recovery;
};
