#include "PrintJob.h"

#include "DocumentPrinter.h"
#include "ProposalDesk.h"
#include "TextWindow.h"
#include "documents/DocumentServices.h"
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
    // Asking for the start-up document would open a fresh one when it is closed.
    const TextWindow *startup = m_context.documents.existingStartupDocument();
    return PageSetupText::toLayout(startup ? startup->pageSetup() : QString());
}

void PrintJob::print(const QTextDocument &document, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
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
    const QString reason = !folder.isDir() ? QStringLiteral("its folder does not exist")
        : !folder.isWritable()             ? QStringLiteral("its folder cannot be written")
                                           : QStringLiteral("it cannot be written");
    return QStringLiteral("The file \u201C%1\u201D could not be printed to: %2.")
        .arg(QFileInfo(file).fileName(), reason);
}

QString
PrintJob::proposedPdfName(const QString &title, const QString &file, const QString &paletteFolder)
{
    QString name = title;
    // "Budget.txt" becomes "Budget.pdf", not "Budget.txt.pdf".
    for (const char *suffix : { ".txt", ".text" }) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive) && name.size() > 4)
            name.chop(int(qstrlen(suffix)));
    }
    name += QLatin1String(".pdf");
    if (file.isEmpty() || QFileInfo(file).dir() == QDir(paletteFolder))
        return name;
    return QFileInfo(file).dir().filePath(name);
}

bool PrintJob::writePdf(const QTextDocument &document,
                        const QPageLayout &layout,
                        const QString &title,
                        const QString &path,
                        QString *error)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tessaly"));
        DocumentPrinter::print(document, &writer);
    }
    return TextFile::writeBytes(path, bytes, error);
}

void PrintJob::exportPdf(const QTextDocument &document, const QString &title, const QString &file)
{
    // A PDF among the palette's entries would be taken for one of them.
    const QString palette = m_context.documents.proposals()->paletteFolder();
    const QString path
        = m_context.desktop.saveFileName(m_parent, proposedPdfName(title, file, palette));
    if (path.isEmpty())
        return;
    QString error;
    if (!writePdf(document, pageLayout(), title, path, &error))
        m_context.desktop.message(m_parent, error);
}
