#pragma once

#include "budget/core/WorkGroupFile.h"
#include "kit/RecoveryKeeper.h"
#include "kit/SaveOnClose.h"
#include "kit/Window.h"
#include "kit/core/TextFormat.h"

#include <QList>

class QFrame;
class QLabel;
class QScrollBar;
class spreadSheet;
class ssField;

// The work group table: six one-column grids side by side, one per column
// of the table, scrolled together. The table is read from its file when the
// window opens and written back, without asking, whenever it closes.
class workgroupWind : public Window
{
    Q_OBJECT

public:
    explicit workgroupWind(const WindowContext &context);

    static QStringList captions();

    QLabel *StaticText1(int j) const { return m_captions.at(j); }
    spreadSheet *Canvas1(int j) const { return m_grids.at(j); }
    ssField *entryFld(int j) const { return m_fields.at(j); }
    QFrame *Line1(int j) const { return m_lines.at(j); }
    QFrame *Rectangle1() const { return m_bar; }
    QFrame *Rectangle2() const { return m_frameBox; }
    QScrollBar *ScrollBar1() const { return m_scrollBar; }

    // False when the file exists but could not be read: the window is then
    // closed again at once and never writes over the file.
    bool isLoaded() const { return m_loaded; }

    // The six texts of a table row, 1 to 20.
    QStringList rowTexts(int row) const;
    // Puts back the table a recovery copy kept; it is written when the
    // window closes.
    void restore(const RecoveryCopy &copy);
    RecoveryKeeper &recovery() { return m_recovery; }

    void opened() override;
    bool cancelClose() override;
    void closed() override;
    void enableMenuItems(MenuModel &menu) override;
    QWidget *initialFocus() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void keepFocusWith(ssField *field);
    void addCaption(int j, QRect geometry);
    void addBoxes();
    void addScrollBar();
    void addColumn(int j, QRect grid, QRect field);
    void addLine(int j, QRect geometry);
    void setUpGrid(int j);
    void shiftRight(int j, int row);
    void shiftLeft(int j, int row);
    void scrollGrids(int value);
    void repaintLines();

    bool loadData();
    void showContents(const WorkGroupFile::Contents &contents);
    std::optional<RecoveryCopy> recoveryCopy() const;
    QString composedTable() const;
    QString tableFile(QString *error) const;

    QList<QLabel *> m_captions;
    QList<spreadSheet *> m_grids;
    QList<ssField *> m_fields;
    QList<QFrame *> m_lines;
    QFrame *m_bar = nullptr;
    QFrame *m_frameBox = nullptr;
    QScrollBar *m_scrollBar = nullptr;

    QString m_overflow;
    QStringList m_beyond; // each record's fields past the sixth
    TextFormat m_format; // the file's encoding, kept for its saves
    // The table as loaded and the bytes it came from: a table closed
    // unchanged writes back the very bytes it was read from.
    QString m_loadedTable;
    QByteArray m_loadedBytes;
    bool m_loaded = true;
    SaveOnClose m_saving;
    RecoveryKeeper m_recovery;
};
