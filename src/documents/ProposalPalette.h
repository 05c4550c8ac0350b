#pragma once

#include "kit/Window.h"

#include <QIcon>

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

    // Everyone showing the entries reads them again, this list too.
    void updatePalette();

    // Shows the open proposal's palette folder and says which one it is.
    void showProposal();

    void opened() override;
    void closed() override;
    void enableMenuItems(MenuModel &menu) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool shows(const QStringList &names) const;
    void fill(const QStringList &names);
    void placeBeside(const TextWindow *document);
    void layoutList(const QSize &size);
    // The folder may have changed behind our back: the selection stays on
    // the same name while it is still there.
    void listEntries();
    QString selectedEntry() const;
    void openSelected(bool asText);
    bool fileRemoveFromPalette();

    QListWidget *m_list;
    QIcon m_icon;
    class QLabel *m_caption;
};
