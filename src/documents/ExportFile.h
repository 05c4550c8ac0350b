#pragma once

#include <QString>

struct WindowContext;
class QWidget;

// Where an export goes: the save dialog of its format, proposing a name a
// funder's portal takes, and a word before a name it would refuse.
class ExportFile
{
public:
    struct Format
    {
        const char *command; // "Export as PDF": the dialog's title
        const char *filter; // "PDF files (*.pdf)"
        const char *suffix; // ".pdf"
    };
    static const Format pdf;
    static const Format word;
    static const Format openDocument;

    ExportFile(const WindowContext &context, QWidget *parent);

    // Empty when the writer cancels.
    QString choose(const Format &format, const QString &title, const QString &documentFile);

    // Beside the document's file, unless that is on the palette, named for
    // a portal after the title.
    static QString proposedName(const QString &title,
                                const QString &documentFile,
                                const QString &paletteFolder,
                                const QString &suffix);

private:
    // True to write under that name.
    bool keepName(const Format &format, const QString &path, QString *renamed);

    const WindowContext &m_context;
    QWidget *m_parent;
};
