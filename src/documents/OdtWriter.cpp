#include "OdtWriter.h"

#include "ZipPackage.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QSet>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString meta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");

QString inches(qreal points)
{
    return QString::number(points / 72.0, 'f', 4) + QStringLiteral("in");
}

// The positions, among the body's paragraphs, of the blocks that are headings.
QSet<int> headingParagraphs(const QTextDocument &document)
{
    QSet<int> headings;
    int paragraph = 0;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame() || !it.currentBlock().isValid())
            continue;
        if (it.currentBlock().blockFormat().headingLevel() > 0)
            headings.insert(paragraph);
        ++paragraph;
    }
    return headings;
}

} // namespace

QByteArray OdtWriter::withHeadings(const QByteArray &content, const QSet<int> &headings)
{
    // Qt's writer makes every block a paragraph; a heading has to be one to a
    // word processor's outline, its navigator and the bookmarks of its PDF.
    QXmlStreamReader in(content);
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    int depth = 0;
    int bodyDepth = -1;
    int paragraph = 0;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            ++depth;
            if (in.namespaceUri() == office && in.name() == QLatin1String("text"))
                bodyDepth = depth;
            if (depth == bodyDepth + 1 && in.namespaceUri() == text
                && in.name() == QLatin1String("p")) {
                if (headings.contains(paragraph++)) {
                    out.writeStartElement(text, QStringLiteral("h"));
                    out.writeAttributes(in.attributes());
                    out.writeAttribute(text, QStringLiteral("outline-level"), QStringLiteral("1"));
                    continue;
                }
            }
        } else if (in.isEndElement()) {
            --depth;
        }
        out.writeCurrentToken(in);
    }
    return in.hasError() ? content : bytes;
}

QByteArray OdtWriter::write(const QTextDocument &document,
                            const QPageLayout &layout,
                            const DocumentProperties &properties,
                            QString *error)
{
    QByteArray plain;
    {
        QBuffer buffer(&plain);
        QTextDocumentWriter writer(&buffer, "odf");
        if (!writer.write(&document)) {
            *error = QStringLiteral("the OpenDocument text could not be made");
            return {};
        }
    }
    QBuffer source(&plain);
    QuaZip from(&source);
    if (!from.open(QuaZip::mdUnzip)) {
        *error = QStringLiteral("the OpenDocument text could not be read back (%1)")
                     .arg(from.getZipError());
        return {};
    }
    ZipPackage package;
    for (bool more = from.goToFirstFile(); more; more = from.goToNextFile()) {
        const QString name = from.getCurrentFileName();
        QuaZipFile entry(&from);
        if (!entry.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("the OpenDocument text could not be read back (%1)")
                         .arg(entry.getZipError());
            return {};
        }
        QByteArray content = entry.readAll();
        entry.close();
        if (name == QLatin1String("content.xml"))
            content = withHeadings(content, headingParagraphs(document));
        if (name == QLatin1String("META-INF/manifest.xml")) {
            const QByteArray extra = "<manifest:file-entry manifest:media-type=\"text/xml\" "
                                     "manifest:full-path=\"styles.xml\"/>"
                                     "<manifest:file-entry manifest:media-type=\"text/xml\" "
                                     "manifest:full-path=\"meta.xml\"/>";
            content.replace("</manifest:manifest>", extra + "</manifest:manifest>");
        }
        // The mimetype comes first and unpacked, so a reader knows the file by its first bytes.
        package.add(name, content, name == QLatin1String("mimetype"));
    }
    package.add(QStringLiteral("styles.xml"), stylesXml(layout));
    package.add(QStringLiteral("meta.xml"), metaXml(properties));
    return package.finish(QStringLiteral("OpenDocument"), error);
}

QByteArray OdtWriter::stylesXml(const QPageLayout &layout)
{
    const QRectF page = layout.fullRect(QPageLayout::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(office, QStringLiteral("office"));
    xml.writeNamespace(style, QStringLiteral("style"));
    xml.writeNamespace(fo, QStringLiteral("fo"));
    xml.writeNamespace(text, QStringLiteral("text"));
    xml.writeStartElement(office, QStringLiteral("document-styles"));
    xml.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(office, QStringLiteral("automatic-styles"));
    xml.writeStartElement(style, QStringLiteral("style"));
    xml.writeAttribute(style, QStringLiteral("name"), QStringLiteral("PageNumber"));
    xml.writeAttribute(style, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(style, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(fo, QStringLiteral("text-align"), QStringLiteral("center"));
    xml.writeEndElement();
    xml.writeStartElement(style, QStringLiteral("page-layout"));
    xml.writeAttribute(style, QStringLiteral("name"), QStringLiteral("PageSetup"));
    xml.writeEmptyElement(style, QStringLiteral("page-layout-properties"));
    xml.writeAttribute(fo, QStringLiteral("page-width"), inches(page.width()));
    xml.writeAttribute(fo, QStringLiteral("page-height"), inches(page.height()));
    xml.writeAttribute(style,
                       QStringLiteral("print-orientation"),
                       layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                      : QStringLiteral("portrait"));
    xml.writeAttribute(fo, QStringLiteral("margin-top"), inches(margins.top()));
    xml.writeAttribute(fo, QStringLiteral("margin-bottom"), inches(margins.bottom()));
    xml.writeAttribute(fo, QStringLiteral("margin-left"), inches(margins.left()));
    xml.writeAttribute(fo, QStringLiteral("margin-right"), inches(margins.right()));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(office, QStringLiteral("master-styles"));
    xml.writeStartElement(style, QStringLiteral("master-page"));
    xml.writeAttribute(style, QStringLiteral("name"), QStringLiteral("Standard"));
    xml.writeAttribute(style, QStringLiteral("page-layout-name"), QStringLiteral("PageSetup"));
    // The page number in the middle of every page's foot, as printing puts it.
    xml.writeStartElement(style, QStringLiteral("footer"));
    xml.writeStartElement(text, QStringLiteral("p"));
    xml.writeAttribute(text, QStringLiteral("style-name"), QStringLiteral("PageNumber"));
    xml.writeStartElement(text, QStringLiteral("page-number"));
    xml.writeAttribute(text, QStringLiteral("select-page"), QStringLiteral("current"));
    xml.writeCharacters(QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray OdtWriter::metaXml(const DocumentProperties &properties)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(office, QStringLiteral("office"));
    xml.writeNamespace(meta, QStringLiteral("meta"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeStartElement(office, QStringLiteral("document-meta"));
    xml.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(office, QStringLiteral("meta"));
    xml.writeTextElement(dc, QStringLiteral("title"), properties.title);
    if (!properties.author.isEmpty()) {
        xml.writeTextElement(meta, QStringLiteral("initial-creator"), properties.author);
        xml.writeTextElement(dc, QStringLiteral("creator"), properties.author);
    }
    xml.writeTextElement(meta, QStringLiteral("generator"), QStringLiteral("Tessaly"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
