#pragma once

#include "kit/Window.h"

class EditFieldPlus;

// A read-only content text: a guideline, an example or an outline. Its first
// line shows as a bold blue heading.
class StaticTextWin : public Window
{
    Q_OBJECT

public:
    QWidget *initialFocus() const override;
    explicit StaticTextWin(const WindowContext &context);

    EditFieldPlus *StaticTextField() const { return m_field; }

    // The text as read from the content folder; CR, LF and CR LF end lines.
    void setContent(const QString &text);

    void enableMenuItems(MenuModel &menu) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeField(QSize size);
    void markHeading();

    EditFieldPlus *m_field;
};
