#pragma once

#include "DocumentProperties.h"
#include "PartMarks.h"
#include "PdfOutline.h"

#include <QPageLayout>
#include <QString>

class DocumentServices;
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

    // The start-up document's Page Setup, else the one last kept in the
    // settings, else the defaults of the user's locale.
    QPageLayout pageLayout() const;
    static QString pageSetup(const DocumentServices &documents);

    // The print dialog, then the pages on the printer or file chosen there.
    void print(const QTextDocument &document, const QString &title);
    // Asks only for the PDF file's name, proposing one a portal takes.
    void exportPdf(const QTextDocument &document, const QString &title, const QString &file);

    // The window's title; the author from the open proposal's details.
    DocumentProperties properties(const QString &title) const;

    // Written whole or not at all: an old file stays as it was on failure.
    // An assembled proposal's parts become the file's bookmarks.
    static bool writePdf(const QTextDocument &document,
                         const QPageLayout &layout,
                         const DocumentProperties &properties,
                         const QString &path,
                         QString *error);

private:
    static QList<PdfOutline::Entry>
    outlineOf(const QList<PartMarks::Heading> &headings, const QPageLayout &layout, int dpi);
    static QString printFailure(const QString &title, const QPrinter &printer);

    const WindowContext &m_context;
    QWidget *m_parent;
};
