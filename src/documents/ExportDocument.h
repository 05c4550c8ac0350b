#pragma once

#include <QPageLayout>
#include <memory>

class QTextDocument;

// A window's text made ready for a Word or OpenDocument file: the contents
// numbered for the page setup, part names as headings, an assembled budget's
// rows as a table of values, and no character formats of the field's own.
class ExportDocument
{
public:
    static std::unique_ptr<QTextDocument> prepare(const QTextDocument &source,
                                                  const QPageLayout &layout);
    // Whether an OpenDocument file can be written from the source itself:
    // its contents give the right pages and it has no budget rows to make
    // tables of (Qt's writer leaves heading levels out, so they need none).
    static bool readyForOpenDocument(const QTextDocument &source, const QPageLayout &layout);

private:
    static void markHeadings(QTextDocument &document);
    static void budgetRowsToTables(QTextDocument &document);
};
