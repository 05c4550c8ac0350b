#pragma once

#include "DocumentProperties.h"
#include "ExportFile.h"

#include <QPageLayout>
#include <QString>

class QTextDocument;
class QWidget;
struct WindowContext;

// Export as Word... and Export as OpenDocument...: a window's text into a
// .docx or .odt file on the page setup, written through the checked save.
class OfficeExport
{
public:
    OfficeExport(const WindowContext &context, QWidget *parent);

    // Asks for the file (ExportFile::word or ExportFile::openDocument), then writes it.
    void run(const ExportFile::Format &format,
             const QTextDocument &document,
             const QString &title,
             const QString &documentFile);

    // Written whole or not at all: an old file stays as it was on failure.
    static bool write(const ExportFile::Format &format,
                      const QTextDocument &document,
                      const QPageLayout &layout,
                      const DocumentProperties &properties,
                      const QString &path,
                      QString *error);

private:
    const WindowContext &m_context;
    QWidget *m_parent;
};
