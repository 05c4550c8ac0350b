#pragma once

#include "budget/core/BudgetSheet.h"
#include "documents/PaletteStep.h"
#include "kit/FileWatch.h"
#include "kit/RecoveryKeeper.h"
#include "kit/Window.h"
#include "kit/core/TextFormat.h"

class GridHeader;
class GridModel;
class QLabel;
class QScrollBar;
class spreadSheet;
class ssField;

// The budget: a label grid (column A) and a value grid (columns B to F) of
// 80 rows that scroll together, with formulas shown as their values, the
// Format menu applied to the current cell, and its own file formats.
class spreadSheetWind : public Window
{
    Q_OBJECT

public:
    explicit spreadSheetWind(const WindowContext &context);

    spreadSheet *canvas1() const { return m_canvas1; }
    spreadSheet *canvas2() const { return m_canvas2; }
    ssField *entryField1() const { return m_entryField1; }
    ssField *entryField2() const { return m_entryField2; }
    QScrollBar *scrollBar1() const { return m_scrollBar1; }
    QWidget *line1() const { return m_line1; }
    // Above the grids: the current cell's name, its text, and how the
    // rules read its formula.
    QLabel *formulaLine() const { return m_formulaLine; }
    // The column letters above each grid and the row numbers beside them.
    GridHeader *columnHeader1() const { return m_columnHeader1; }
    GridHeader *columnHeader2() const { return m_columnHeader2; }
    GridHeader *rowHeader() const { return m_rowHeader; }
    BudgetSheet &sheet() { return m_sheet; }
    const BudgetSheet &sheet() const { return m_sheet; }

    QString documentFile() const override { return m_documentFile; }
    void setDocumentFile(const QString &path) { m_documentFile = path; }
    QString paletteFile() const { return m_palette.file(); }
    // The coding of the file the budget was read from, kept for its saves.
    void setTextFormat(const TextFormat &format) { m_format = format; }
    void setPaletteFile(const QString &path) { m_palette.link(path); }
    PaletteStep *paletteLink() override { return &m_palette; }
    void entryRenamed(const QString &from, const QString &to) override;
    bool isChanged() const override { return m_changed; }

    double getCellVal(const QString &name) const { return m_sheet.getCellVal(name); }

    // Fills the sheet from budget file text and leaves it unchanged.
    void loadData(const QString &text);
    // What the callers that open a budget file do with it.
    void loadFile(const QString &path, const QString &text, bool fromPalette);
    // Puts back what a recovery copy kept: unsaved, on its file as before.
    void restore(const RecoveryCopy &copy);
    RecoveryKeeper &recovery() { return m_recovery; }
    // What the budget file was when read or saved, for changes by others.
    FileWatch &fileWatch() { return m_watch; }

    // Each answers false when no file was given or it could not be written
    // (the user has been told).
    bool saveFormatted(const QString &path);
    bool exportToFile(const QString &path);
    // Save (false) or Save As (true), then the palette copy; true when the
    // budget file was written.
    bool saveTheFile(bool askForName);
    // False only when a palette copy was due and could not be written.
    bool saveToPalette(bool askFirst);

    void opened() override;
    QWidget *initialFocus() const override;
    bool cancelClose() override;
    void closed() override;
    void cameForward() override;
    void enableMenuItems(MenuModel &menu) override;

    // What Export to Tab proposes: "<title>.txt" beside the budget file.
    QString proposedExportName() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpGrid(spreadSheet *grid, ssField *field, int width, int columns);
    void setUpFormulaLine();
    void setUpHeaders();
    void setUpField(ssField *field, const QRect &geometry);
    void addCommandHandlers();
    int sheetColumn(const spreadSheet *grid, int viewColumn) const;
    QString drawCell(const spreadSheet *grid, int column, int row, const QString &text) const;
    QColor cellColour(const spreadSheet *grid, int column, int row) const;
    void cellChanged(spreadSheet *grid, int column, int row);
    void textChanged();
    void refreshFormulas();
    void updateFormulaLine();
    void keepFocusWith(ssField *field);
    // Brings an entry scrolled out of view back (true), or else enters the
    // cell last entered, A1 at first.
    bool enterSheet();
    void enterCurrentCell();
    ssField *activeField() const;
    void tellLoadMessage();
    void redrawSheet();
    void scrollTo(int value);

    spreadSheet *activeGrid() const;
    void enableFormatMenus(MenuModel &menu, spreadSheet *grid);
    bool fontName(int index);
    bool styleToggle(const QString &item, void (GridModel::*setCell)(bool, int, int));
    bool stylePlainText();
    bool sizeM(int index);
    void styleChanged(spreadSheet *grid);

    bool isBudgetFile(const QString &path) const;
    std::optional<RecoveryCopy> recoveryCopy() const;
    void setChanged();
    bool fileExport();
    bool writeFile(const QString &path, const QString &text);

    spreadSheet *m_canvas1;
    spreadSheet *m_canvas2;
    ssField *m_entryField1;
    ssField *m_entryField2;
    QWidget *m_line1;
    QScrollBar *m_scrollBar1;
    QLabel *m_formulaLine;
    QWidget *m_lineRule = nullptr;
    GridHeader *m_columnHeader1 = nullptr;
    GridHeader *m_columnHeader2 = nullptr;
    GridHeader *m_rowHeader = nullptr;
    BudgetSheet m_sheet;
    // The cell the formula line tells of; row 0 before any was entered.
    int m_currentColumn = 1;
    int m_currentRow = 0;
    QString m_loadMessage;
    QString m_documentFile;
    PaletteStep m_palette;
    TextFormat m_format;
    bool m_changed = false;
    RecoveryKeeper m_recovery;
    FileWatch m_watch;
};
