#pragma once

#include "kit/core/CommandTarget.h"

#include <QWidget>

class PaletteStep;
struct WindowContext;

// Base of every window of the program. Document windows live inside the main
// frame; floating ones (palette, dialogs, tool windows) stand on their own.
class Window : public QWidget, public CommandTarget
{
    Q_OBJECT

public:
    enum Placement { Document, Floating };

    Window(const WindowContext &context, Placement placement, QWidget *parent = nullptr);

    const WindowContext &context() const { return m_context; }
    Placement placement() const { return m_placement; }

    // The widget the desktop moves and stacks: the MDI frame or the window.
    QWidget *frame() const;
    void setFrame(QWidget *frame) { m_frame = frame; }

    // The design size of the contents, which the frame is fitted around.
    QSize sizeHint() const override
    {
        return m_designSize.isValid() ? m_designSize : QWidget::sizeHint();
    }
    void setDesignSize(const QSize &size) { m_designSize = size; }

    // Document windows without a zoom box cannot be maximized in the frame.
    bool hasZoomBox() const { return m_zoomBox; }
    void setZoomBox(bool on) { m_zoomBox = on; }

    QString title() const { return windowTitle(); }
    // The file a document or budget window shows, and its palette link;
    // other windows have neither.
    virtual QString documentFile() const { return {}; }
    virtual PaletteStep *paletteLink() { return nullptr; }
    // The text the window begins with, which tells it from others of the
    // same title; null for a window that holds no text of its own.
    virtual QString openingText() const { return {}; }
    // A document's or budget's changes that are not saved yet.
    virtual bool isChanged() const { return false; }
    // A palette entry this window may show or be linked to has a new name.
    virtual void entryRenamed(const QString &from, const QString &to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
    }
    void setTitle(const QString &title);

    void moveTo(int left, int top);
    // Size of the window's contents, without the frame.
    void resizeTo(int width, int height);

    bool isOpen() const;
    void showWindow();
    // Shown and put in front of the list, but the keyboard stays where it is.
    void showWithoutActivating();
    void bringToFront();
    // Closes through the CancelClose question; false when it was refused.
    bool requestClose();
    // Closes without asking, after the question was answered already.
    void closeWithoutAsking();

    // The window's Open, CancelClose and Close events.
    virtual void opened() { }
    // Where typing goes when the window is first shown.
    virtual QWidget *initialFocus() const { return nullptr; }
    virtual bool cancelClose() { return false; }
    virtual void closed() { }
    // The window came to the front: the moment to look at its file.
    virtual void cameForward() { }

Q_SIGNALS:
    // Told to the window manager, which keeps the front-to-back order.
    void broughtToFront(Window *window);
    void windowClosed(Window *window);

protected:
    // A white sheet behind the window's controls.
    void setWhiteBackground();
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    const WindowContext &m_context;
    Placement m_placement;
    QWidget *m_frame = nullptr;
    QSize m_designSize;
    bool m_zoomBox = true;
    bool m_skipQuestion = false;
    bool m_closed = false;
    bool m_activationUnasked = false;
    bool m_placed = false;
};
