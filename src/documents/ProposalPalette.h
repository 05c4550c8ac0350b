#pragma once

#include "kit/Window.h"

class PaletteFolder;
class QListWidget;
class TextWindow;

// The user's shelf of finished proposal parts: a floating list of the
// palette folder's entries, reopened by a double click. The entries and the
// steps onto the palette are the palette service's; this window shows them.
class ProposalPalette : public Window
{
    Q_OBJECT

public:
    explicit ProposalPalette(const WindowContext &context);

    QListWidget *paletteListbox() const { return m_list; }
    const PaletteFolder &folder() const;

    // Reads the entries again; the selection stays on the same name.
    void updatePalette();

    void opened() override;
    void closed() override;
    void enableMenuItems(MenuModel &menu) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeBeside(const TextWindow *document);
    QString selectedEntry() const;
    // True (after telling the user and refreshing) when the entry's file
    // was deleted behind our back.
    bool entryIsGone(const QString &file);
    void openEntry(bool asText);
    bool fileRemoveFromPalette();

    QListWidget *m_list;
};
