#pragma once

#include "DocumentProperties.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QTextBlock;
class QTextDocument;
class QTextTable;
class QXmlStreamWriter;

// A styled text as a Word document (.docx): paragraphs with their fonts,
// sizes, bold, italic and underline, tab stops, page breaks, headings, tables,
// the page setup and the title and author. The package is zipped by QuaZip.
class DocxWriter
{
public:
    // The file's bytes; empty, with the reason, when the package could not be made.
    static QByteArray write(const QTextDocument &document,
                            const QPageLayout &layout,
                            const DocumentProperties &properties,
                            QString *error);

private:
    static QByteArray documentXml(const QTextDocument &document, const QPageLayout &layout);
    static QByteArray stylesXml(const QTextDocument &document);
    static QByteArray coreXml(const DocumentProperties &properties);
    static void writeParagraph(QXmlStreamWriter &xml, const QTextBlock &block);
    static void writeRuns(QXmlStreamWriter &xml, const QTextBlock &block);
    static void writeTable(QXmlStreamWriter &xml, QTextTable *table);
    static void writeSection(QXmlStreamWriter &xml, const QPageLayout &layout);
};
