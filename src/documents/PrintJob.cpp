/*
 * Sends a text to a printer or into a PDF file, both with the layout pageLayout() gets from Page
 * Setup. The export builds the PDF in memory, turns the heading positions found while printing
 * into bookmarks, lets PdfOutline add them with the author, and only then writes the file. Failure
 * texts are shown in a message; a cancelled dialog ends quietly.
 */
#include "PrintJob.h"

#include "DocumentPrinter.h"
#include "ExportFile.h"
#include "ProposalDesk.h"
#include "TextWindow.h"
#include "documents/DocumentServices.h"
#include "documents/core/PageSetupMemory.h"
#include "kit/WindowContext.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"
#include "platform/PageSetupText.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

PrintJob::PrintJob(const WindowContext &context, QWidget *parent)
    : m_context(context)
    , m_parent(parent)
{
}

QPageLayout PrintJob::pageLayout() const
{
    return PageSetupText::toLayout(pageSetup(m_context.documents));
}

QString PrintJob::pageSetup(const DocumentServices &documents)
{
    // Asking for the start-up document would open a fresh one when it is closed.
    const TextWindow *startup = documents.existingStartupDocument();
    const QString settings = startup ? startup->pageSetup() : QString();
    // An open start-up document with no setup of its own falls back to the kept one too.
    return settings.isEmpty() ? PageSetupMemory::load() : settings;
}

void PrintJob::print(const QTextDocument &document, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so it gets a printer that already has the Page Setup layout.
    printer.setPageLayout(pageLayout());
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Tessaly"));
    if (!m_context.desktop.printDialog(m_parent, &printer))
        return;
    if (DocumentPrinter::print(document, &printer) == 0)
        m_context.desktop.message(m_parent, printFailure(title, printer));
}

QString PrintJob::printFailure(const QString &title, const QPrinter &printer)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return QStringLiteral("\u201C%1\u201D could not be printed: the printer \u201C%2\u201D "
                              "did not accept it.")
            .arg(title, printer.printerName());
    const QFileInfo folder(QFileInfo(file).absolutePath());
    // A missing folder is tested first, as it would fail the writable test too and give the wrong
    // reason.
    const QString reason = !folder.isDir() ? QStringLiteral("its folder does not exist")
        : !folder.isWritable()             ? QStringLiteral("its folder cannot be written")
                                           : QStringLiteral("it cannot be written");
    return QStringLiteral("The file \u201C%1\u201D could not be printed to: %2.")
        .arg(QFileInfo(file).fileName(), reason);
}

QList<PdfOutline::Entry>
PrintJob::outlineOf(const QList<PartMarks::Heading> &headings, const QPageLayout &layout, int dpi)
{
    // Turns dots from the top of the text area into points from the bottom of the page. On a page
    // 842 points high with a top margin of 72, a heading 600 dots down at 1200 dpi is 36 points
    // down: 842 - 72 - 36 = 734.
    const qreal pageHeight = layout.fullRect(QPageLayout::Point).height();
    const qreal topMargin = layout.paintRect(QPageLayout::Point).top();
    QList<PdfOutline::Entry> entries;
    for (const PartMarks::Heading &heading : headings)
        entries.append({ heading.name.simplified(),
                         heading.page,
                         pageHeight - topMargin - heading.top * 72.0 / dpi });
    return entries;
}

bool PrintJob::writePdf(const QTextDocument &document,
                        const QPageLayout &layout,
                        const DocumentProperties &properties,
                        const QString &path,
                        QString *error)
{
    QByteArray bytes;
    QList<PartMarks::Heading> headings;
    int dpi = 0;
    {
        // The block ends the writer, then the buffer, before the bytes are used below; the
        // resolution is taken while the writer still exists.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setTitle(properties.title);
        writer.setCreator(QStringLiteral("Tessaly"));
        DocumentPrinter::print(document, &writer, &headings);
        dpi = writer.resolution();
    }
    QString reason;
    // Works on the bytes in memory, so a failure here leaves a file at the path untouched.
    if (!PdfOutline::finish(&bytes, outlineOf(headings, layout, dpi), properties.author, &reason)) {
        *error = QStringLiteral("The file \u201C%1\u201D could not be written: %2")
                     .arg(QFileInfo(path).fileName(), reason);
        return false;
    }
    return TextFile::writeBytes(path, bytes, error);
}

DocumentProperties PrintJob::properties(const QString &title) const
{
    const ProposalDesk *desk = m_context.documents.proposals();
    if (!desk)
        return { title, {} };
    // The applicant, else the one to contact.
    const QString applicant = desk->details().applicant.trimmed();
    // A name of blanks alone counts as empty. With both empty the author is empty, and PdfOutline
    // adds none.
    return { title, applicant.isEmpty() ? desk->details().contactName.trimmed() : applicant };
}

void PrintJob::exportPdf(const QTextDocument &document, const QString &title, const QString &file)
{
    const QString path = ExportFile(m_context, m_parent).choose(ExportFile::pdf, title, file);
    if (path.isEmpty())
        return;
    QString error;
    if (!writePdf(document, pageLayout(), properties(title), path, &error))
        m_context.desktop.message(m_parent, error);
}
