#pragma once

#include "documents/core/PaletteFolder.h"

#include <QObject>
#include <QPointer>

class ContentFolders;
class Desktop;
class WindowManager;
class paletteNameWind;
class replaceFileDialog;
class saveToPaletteDialog;

// The proposal palette as one source, apart from the window that lists it:
// the palette folder's entries, the dialogs that put a document or budget
// onto it, and a signal whenever its entries may have changed, which the
// palette window and every other view of the entries listen to.
class PaletteService : public QObject
{
    Q_OBJECT

public:
    PaletteService(Desktop &desktop,
                   const ContentFolders &folders,
                   WindowManager &windows,
                   QObject *parent = nullptr);
    ~PaletteService() override;

    const PaletteFolder &folder() const { return m_folder; }
    QStringList entries() const { return m_folder.entries(); }
    // Whether the palette window is open; documents go onto the palette
    // only while it is.
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }

    // Deletes an entry; false (with the reason) when it could not be.
    bool remove(const QString &name, QString *error);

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
    void unlinkFrom(const QString &file);

    Desktop &m_desktop;
    WindowManager &m_windows;
    PaletteFolder m_folder;
    QPointer<saveToPaletteDialog> m_saveDialog;
    QPointer<paletteNameWind> m_nameDialog;
    QPointer<replaceFileDialog> m_replaceDialog;
    bool m_open = false;
};
