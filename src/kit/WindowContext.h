#pragma once

class ContentFolders;
class Desktop;
class DocumentServices;
class MenuModel;
class PaletteService;
class RecoveryFolder;
class Spelling;
class WindowManager;

// What a window is given to work with: the services it uses, never the
// application object, so a window can be built on its own in a test.
struct WindowContext
{
    Desktop &desktop;
    MenuModel &menu;
    // Where "Data Files" is read and written.
    const ContentFolders &folders;
    // Shared by every text field that is checked.
    Spelling &spelling;
    WindowManager &windows;
    DocumentServices &documents;
    // Where windows with unsaved text keep their recovery copies.
    RecoveryFolder &recovery;
    // The proposal palette's entries and the steps onto it.
    PaletteService &palette;
};
