#pragma once

#include "PaletteServices.h"
#include "documents/core/PaletteFolder.h"
#include "kit/Window.h"

#include <QPointer>

class QListWidget;
class TextWindow;
class paletteNameWind;
class replaceFileDialog;
class saveToPaletteDialog;

// The user's shelf of finished proposal parts: a floating list of the
// palette folder's entries, reopened by a double click. It also owns the
// three dialogs that put a document onto the palette.
class ProposalPalette : public Window, public PaletteServices
{
    Q_OBJECT

public:
    explicit ProposalPalette(const WindowContext &context);
    ~ProposalPalette() override;

    QListWidget *paletteListbox() const { return m_list; }
    const PaletteFolder &folder() const { return m_folder; }

    void showSaveToPaletteDialog() override;
    void showPaletteNameWind(const QString &name) override;
    QString getPaletteFolderItem(const QString &name) override;
    void updatePalette() override;

    void openEntry(const QString &name, bool asText) override;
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
    void placeBeside(const TextWindow *document);
    void layoutList(const QSize &size);
    QString selectedEntry() const;
    // True (after telling the user and refreshing) when the entry's file
    // was deleted behind our back.
    bool entryIsGone(const QString &file);
    void openSelected(bool asText);
    // The open window of the entry's file, or of the document it is the
    // palette copy of.
    Window *windowShowing(const QString &file) const;
    void unlinkFrom(const QString &file);
    bool fileRemoveFromPalette();

    PaletteFolder m_folder;
    QListWidget *m_list;
    class QLabel *m_caption;
    QPointer<saveToPaletteDialog> m_saveDialog;
    QPointer<paletteNameWind> m_nameDialog;
    QPointer<replaceFileDialog> m_replaceDialog;
};
