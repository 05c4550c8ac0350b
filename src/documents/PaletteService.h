#pragma once

#include "documents/core/PaletteFolder.h"

#include <QObject>
#include <QPointer>

class Desktop;
class DocumentServices;
class Window;
class WindowManager;
class paletteNameWind;
class replaceFileDialog;
class saveToPaletteDialog;

// The proposal palette as one source, apart from the window that lists it:
// the open proposal's palette folder and its entries, opening and removing
// an entry, the dialogs that put a document or budget onto it, and a signal
// whenever its entries may have changed, which the palette window, the
// overview and every other view of the entries listen to.
class PaletteService : public QObject
{
    Q_OBJECT

public:
    PaletteService(Desktop &desktop,
                   WindowManager &windows,
                   DocumentServices &documents,
                   QObject *parent = nullptr);
    ~PaletteService() override;

    const PaletteFolder &folder() const { return m_folder; }
    // Another proposal's palette folder is the palette now.
    void setFolder(const QString &path);
    QStringList entries() const { return m_folder.entries(); }

    // Whether the palette window is open; documents go onto the palette
    // only while it is.
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }

    // Opens the entry, or brings its window forward, as a double click does.
    void openEntry(const QString &name, bool asText);
    // Deletes the entry; what goes wrong is told.
    void removeEntry(const QString &name);

    // Shows the "save to the palette?" question modally; its answer is left
    // in Globals::dialogResult.
    void showSaveToPaletteDialog();
    // Shows the naming dialog with the name filled in; its answer ("0", or
    // "1" followed by the name) is left in Globals::dialogResult.
    void showPaletteNameWind(const QString &name);
    // The palette file for an entry name, or empty when the name was refused
    // (the user has been told) or the user declined to replace an entry.
    QString getPaletteFolderItem(const QString &name);

    // The entries may have changed: everyone showing them reads them again.
    void updatePalette() { Q_EMIT entriesChanged(); }

Q_SIGNALS:
    void entriesChanged();

private:
    // True (after telling the user and refreshing) when the entry's file
    // was deleted behind our back.
    bool entryIsGone(const QString &file);
    // The open window of the entry's file, or of the document it is the
    // palette copy of.
    Window *windowShowing(const QString &file) const;
    void unlinkFrom(const QString &file);

    Desktop &m_desktop;
    WindowManager &m_windows;
    DocumentServices &m_documents;
    PaletteFolder m_folder;
    bool m_open = false;
    QPointer<saveToPaletteDialog> m_saveDialog;
    QPointer<paletteNameWind> m_nameDialog;
    QPointer<replaceFileDialog> m_replaceDialog;
};
