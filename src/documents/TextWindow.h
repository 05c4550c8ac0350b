#pragma once

#include "PaletteStep.h"
#include "StyledSelection.h"
#include "documents/core/DocumentLimit.h"
#include "kit/FileWatch.h"
#include "kit/RecoveryKeeper.h"
#include "kit/StatusLabel.h"
#include "kit/Window.h"
#include "kit/core/TextCoding.h"

#include <QFont>
#include <QHash>

class EditFieldPlus;
class WordCounter;

// A document: styled text in one field, a live word count under it, the file
// it lives in and its copy on the proposal palette.
class TextWindow : public Window
{
    Q_OBJECT

public:
    QWidget *initialFocus() const override;
    explicit TextWindow(const WindowContext &context);

    EditFieldPlus *textField() const { return m_textField; }
    StatusLabel *wordCount() const { return m_wordCount; }
    StatusLabel *selectionCount() const { return m_selectionCount; }

    // A funder's limit, kept for the document's file in the user's settings.
    DocumentLimit limit() const { return m_limit; }
    void setLimit(const DocumentLimit &limit);
    int characterCount() const;
    bool isOverLimit() const;
    // Before an export: the document, and each part of an assembled proposal,
    // over its limit is listed; false when the writer stops there.
    bool withinLimits(const QString &command);
    // Copy for Portal: the selection or the whole text, plain, on the clipboard.
    bool editCopyForPortal();

    QString documentFile() const override { return m_documentFile; }
    QString paletteFile() const { return m_palette.file(); }
    void setPaletteFile(const QString &path) { m_palette.link(path); }
    PaletteStep *paletteLink() override { return &m_palette; }
    void entryRenamed(const QString &from, const QString &to) override;
    // Undoing back to the saved text makes the document unchanged again.
    bool isChanged() const override;
    QString openingText() const override;
    bool isSaved() const { return m_saved; }
    QString pageSetup() const { return m_pageSetup; }
    void setPageSetup(const QString &settings) { m_pageSetup = settings; }
    QString lastFindText() const { return m_lastFindText; }
    void setLastFindText(const QString &text) { m_lastFindText = text; }

    // The document's characters, with CR LF line ends.
    QString text() const;

    // The opening steps once a file is known to be a text document.
    void loadFile(const QString &path, const QString &text, bool fromPalette);
    // The same, keeping the file's coding and line ends for its saves.
    void loadFile(const QString &path, const TextCoding::Decoded &decoded, bool fromPalette);
    TextFormat textFormat() const { return m_format; }
    // Puts back what a recovery copy kept: unsaved, on its file as before.
    void restore(const RecoveryCopy &copy);
    RecoveryKeeper &recovery() { return m_recovery; }

    // False only when the document file could not be written.
    bool saveFile(const QString &suggestedName, bool saveAs);
    // Offers or refreshes the document's copy on the palette after a save.
    void paletteStep(bool refreshPalette);

    // The Style and Size marks that follow the selection.
    void setPlainStyleMenu();
    void setSizeMenu(int size);
    // Selects the next occurrence of target, or tells the user there is none.
    void find(const QString &target, bool startAtTop, bool wrapAround);

    void opened() override;
    bool cancelClose() override;
    void closed() override;
    void cameForward() override;
    void enableMenuItems(MenuModel &menu) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void textChange();
    void showText(const QString &text);
    std::optional<RecoveryCopy> recoveryCopy() const;
    void layoutControls(const QSize &size);
    int wordCountWidth();
    void showCounts();
    void showSelectionCount();
    bool keepLimit();
    bool fileSetLimit();
    void changeFormat(const std::function<void()> &change);
    bool stylePlainText();
    bool styleToggle(const QString &item, StyledSelection::Style style);
    bool sizeM(int index);
    bool fontName(int index);
    void markFont(const QString &family);
    bool editFind();
    bool fileSave();
    bool fileSaveAs();
    bool fileSaveToPalette();
    bool writeTo(const QString &path);

    // What the count label shows now.
    struct ShownCounts
    {
        int words = -1;
        int characters = -1;
        DocumentLimit limit;
        bool operator==(const ShownCounts &other) const = default;
    };

    EditFieldPlus *m_textField;
    StatusLabel *m_wordCount;
    StatusLabel *m_selectionCount;
    WordCounter *m_counter;
    StyledSelection m_styles;
    QString m_documentFile;
    PaletteStep m_palette;
    QString m_pageSetup;
    QString m_lastFindText;
    DocumentLimit m_limit;
    ShownCounts m_shownCounts;
    TextFormat m_format;
    QString m_loadedText;
    QByteArray m_loadedBytes;
    // The text as last read or written, its own line ends in it.
    QString m_originalText;
    RecoveryKeeper m_recovery;
    FileWatch m_watch;
    bool m_saved = false;
    bool m_formatting = false;
};
