#pragma once

#include <QString>

// What the document windows need from the proposal palette when they save.
class PaletteServices
{
public:
    virtual ~PaletteServices() = default;

    // Shows the "save to the palette?" question modally; its answer is left
    // in Globals::dialogResult.
    virtual void showSaveToPaletteDialog() = 0;
    // Shows the naming dialog with the name filled in; its answer ("0", or
    // "1" followed by the name) is left in Globals::dialogResult.
    virtual void showPaletteNameWind(const QString &name) = 0;
    // The palette file for an entry name, or empty when the user declined to
    // replace an existing entry.
    virtual QString getPaletteFolderItem(const QString &name) = 0;
    virtual void updatePalette() = 0;
    // Opens the entry, or brings its window forward, as a double click does.
    virtual void openEntry(const QString &name, bool asText) = 0;
};
