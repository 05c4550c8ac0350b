#pragma once

#include <QPageLayout>
#include <QString>

struct WindowContext;
class QPrinter;
class QTextDocument;
class QWidget;

// Printing and PDF export of a window's text on the paper, orientation and
// margins of Page Setup. The user is told of every failure.
class PrintJob
{
public:
    PrintJob(const WindowContext &context, QWidget *parent);

    // The start-up document's Page Setup, or the defaults.
    QPageLayout pageLayout() const;

    // The print dialog, then the pages on the printer or file chosen there.
    void print(const QTextDocument &document, const QString &title);
    // Asks only for the PDF file's name, proposing "<title>.pdf".
    void exportPdf(const QTextDocument &document, const QString &title, const QString &file);

    // Beside the file, unless that is on the palette.
    static QString
    proposedPdfName(const QString &title, const QString &file, const QString &paletteFolder);
    // Written whole or not at all: an old file stays as it was on failure.
    static bool writePdf(const QTextDocument &document,
                         const QPageLayout &layout,
                         const QString &title,
                         const QString &path,
                         QString *error);

private:
    static QString printFailure(const QString &title, const QPrinter &printer);

    const WindowContext &m_context;
    QWidget *m_parent;
};
