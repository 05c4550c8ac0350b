/*
 * Exports a text as a .docx or .odt file. run() asks where to put it, takes the page layout and
 * properties from a PrintJob and shows any error; write() makes all the bytes in memory before it
 * turns to the path. Choosing no file ends the export without a message.
 */
#include "OfficeExport.h"

#include "DocxWriter.h"
#include "ExportDocument.h"
#include "OdtWriter.h"
#include "PrintJob.h"
#include "kit/WindowContext.h"
#include "kit/core/TextFile.h"
#include "platform/Desktop.h"

#include <QFileInfo>
#include <QTextDocument>

OfficeExport::OfficeExport(const WindowContext &context, QWidget *parent)
    : m_context(context)
    , m_parent(parent)
{
}

void OfficeExport::run(const ExportFile::Format &format,
                       const QTextDocument &document,
                       const QString &title,
                       const QString &documentFile)
{
    const QString path = ExportFile(m_context, m_parent).choose(format, title, documentFile);
    if (path.isEmpty())
        return;
    const PrintJob job(m_context, m_parent);
    QString error;
    if (!write(format, document, job.pageLayout(), job.properties(title), path, &error))
        m_context.desktop.message(m_parent, error);
}

bool OfficeExport::write(const ExportFile::Format &format,
                         const QTextDocument &document,
                         const QPageLayout &layout,
                         const DocumentProperties &properties,
                         const QString &path,
                         QString *error)
{
    // The format is known by its address, not its contents, so callers have to pass
    // ExportFile::word itself; a copy of it would be written as OpenDocument.
    const bool word = &format == &ExportFile::word;
    // A copy of a large text takes a while; an .odt is written from the text
    // itself where the copy would change nothing it shows.
    std::unique_ptr<QTextDocument> copy;
    if (word || !ExportDocument::readyForOpenDocument(document, layout))
        copy = ExportDocument::prepare(document, layout);
    // This may refer into copy, which therefore has to live until the bytes are made.
    const QTextDocument &ready = copy ? *copy : document;
    QString reason;
    const QByteArray bytes = word ? DocxWriter::write(ready, layout, properties, &reason)
                                  : OdtWriter::write(ready, layout, properties, &reason);
    // Empty bytes are the writers' sign of failure. Returning here, before writeBytes(), leaves an
    // existing file as it was.
    if (bytes.isEmpty()) {
        *error = QStringLiteral("The file \u201C%1\u201D could not be written: %2.")
                     .arg(QFileInfo(path).fileName(), reason);
        return false;
    }
    return TextFile::writeBytes(path, bytes, error);
}
