/*
 * Makes an OpenDocument package in memory, in two passes. write() lets Qt's writer make a plain
 * package, reads it back entry by entry and copies the entries into a new one, changing
 * content.xml and the manifest on the way and adding styles.xml and meta.xml at the end. Headings
 * are carried over by position: headingParagraphs() numbers the blocks of the document, and
 * withHeadings() numbers the paragraph elements of content.xml, by a quick splice of the bytes or
 * else by a full XML rewrite. The two ways of counting have to stay in step, or the wrong
 * paragraphs become headings.
 */
#include "OdtWriter.h"

#include "PartMarks.h"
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

// QXmlStreamWriter turns these into the prefixes declared with writeNamespace(), and
// headingsSpliced() looks for two of them literally in the bytes, so they have to match to the
// letter.
const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString meta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");

QString inches(qreal points)
{
    // There are 72 points to the inch, so a width of 595 points gives "8.2639in".
    // QString::number() writes a dot whatever the user's locale, as the file format needs.
    return QString::number(points / 72.0, 'f', 4) + QStringLiteral("in");
}

// The positions, among the body's paragraphs, of the blocks that are headings,
// marked as a part's or given a level.
QSet<int> headingParagraphs(const QTextDocument &document)
{
    QSet<int> headings;
    int paragraph = 0;
    // The iterator gives a child frame or table as one item, which is passed over without a
    // number, and blocks inside it are not visited. A paragraph, a table and then a heading give
    // the set {1}.
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame() || !it.currentBlock().isValid())
            continue;
        const QTextBlockFormat format = it.currentBlock().blockFormat();
        if (format.headingLevel() > 0 || PartMarks::isHeading(format))
            headings.insert(paragraph);
        ++paragraph;
    }
    return headings;
}

// The end of the tag that starts at a '<', past its '>', or -1; a '>' may stand in a value.
qsizetype tagEnd(const QByteArray &xml, qsizetype from)
{
    // Holds the quote character that opened the current value, or 0 outside one. The same
    // character has to close it, so an apostrophe within double quotes changes nothing and a '>'
    // there does not end the tag.
    char quote = 0;
    for (qsizetype i = from + 1; i < xml.size(); ++i) {
        const char c = xml.at(i);
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i + 1;
    }
    return -1;
}

// Qt's writer names its namespaces the same every time, so its paragraphs can be
// found by their tags; an empty result when the text is not written as expected.
QByteArray headingsSpliced(const QByteArray &content, const QSet<int> &headings)
{
    // The splice works on literal prefixes, so it goes ahead only when office and text are bound
    // to the expected namespaces. Here and below, an empty result sends withHeadings() to the XML
    // rewrite instead.
    if (!content.contains("xmlns:office=\"" + office.toLatin1() + '"')
        || !content.contains("xmlns:text=\"" + text.toLatin1() + '"'))
        return {};
    const qsizetype bodyTag = content.indexOf("<office:text>");
    const qsizetype body = bodyTag < 0 ? -1 : tagEnd(content, bodyTag);
    if (body < 0)
        return {};
    static const QByteArray outline = " text:outline-level=\"1\"";
    QByteArray bytes;
    // The names text:p and text:h are equally long, so a heading grows by just the 23 bytes of the
    // outline attribute. Twice that is reserved, so the array need not grow while it is filled.
    bytes.reserve(content.size() + headings.size() * 2 * outline.size());
    bytes.append(content.constData(), body);
    // Everything before done is already in bytes, as it was or replaced; text that stays the same
    // is copied in one stretch when the next change comes. The depth counts the elements open
    // inside office:text, so 0 means directly in the body.
    qsizetype done = body;
    int depth = 0;
    int paragraph = 0;
    bool inHeading = false;
    // Well-formed XML escapes a '<' in text and in values, so one found here starts a tag. Each
    // turn has to move at past that tag's end, or the loop would find it again.
    for (qsizetype at = content.indexOf('<', body); at >= 0; at = content.indexOf('<', at)) {
        const qsizetype end = tagEnd(content, at);
        if (end < 0 || at + 1 >= content.size())
            return {};
        const char kind = content.at(at + 1);
        // A comment, a CDATA section or a processing instruction may hold '<' and '>' that are not
        // tags, so the scan gives up rather than miscount.
        if (kind == '!' || kind == '?')
            return {};
        if (kind == '/') {
            // The end tag that takes the depth to -1 is that of office:text itself. The check
            // after the loop reads this -1 as a body scanned to its end.
            if (--depth < 0)
                break;
            // The depth is already lowered, so 0 means the element now closing stood directly in
            // the body, and inHeading tells that its start tag was renamed; the end tag has to
            // follow suit.
            if (depth == 0 && inHeading) {
                bytes.append(content.constData() + done, at - done);
                bytes.append("</text:h>");
                done = end;
                inHeading = false;
            }
            at = end;
            continue;
        }
        // The end is one past the '>', so two back is the '/' of a tag that closes itself.
        const bool empty = content.at(end - 2) == '/';
        const QByteArrayView tag = QByteArrayView(content).sliced(at, end - at);
        // The name takes the tag's first 7 bytes, and the byte after it has to end the name;
        // otherwise text:page-number would pass for a paragraph.
        const bool isParagraph
            = tag.startsWith("<text:p") && QByteArrayView(" \t\n\r/>").contains(tag.at(7));
        // The order of these tests matters: paragraph++ is reached for top-level paragraphs alone,
        // heading or not, and that is what keeps the numbers equal to positions in the body.
        if (depth == 0 && isParagraph && headings.contains(paragraph++)) {
            // The outline attribute goes in just before the '>' or '/>'. What stands between the
            // name and there, the paragraph's own attributes, is copied as it is.
            const qsizetype close = end - (empty ? 2 : 1);
            bytes.append(content.constData() + done, at - done);
            bytes.append("<text:h");
            bytes.append(content.constData() + at + 7, close - at - 7);
            bytes.append(outline);
            bytes.append(content.constData() + close, end - close);
            done = end;
            // A paragraph that closes itself has no end tag to rename, and a flag left set would
            // rename the next one's.
            inHeading = !empty;
        }
        if (!empty)
            ++depth;
        at = end;
    }
    // The tags ran out before office:text was closed, so the bytes built so far are thrown away.
    if (depth >= 0)
        return {};
    bytes.append(content.constData() + done, content.size() - done);
    return bytes;
}

} // namespace

QByteArray OdtWriter::withHeadings(const QByteArray &content, const QSet<int> &headings)
{
    // Qt's writer makes every block a paragraph; a heading has to be one to a
    // word processor's outline, its navigator and the bookmarks of its PDF.
    // Put in place in the bytes as they are where the text is as expected,
    // as reading and writing all of it again took as long as Qt's writer.
    const QByteArray spliced = headingsSpliced(content, headings);
    if (!spliced.isEmpty())
        return spliced;
    QXmlStreamReader in(content);
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    int depth = 0;
    // Until office:text is met, bodyDepth + 1 is 0, and the depth is at least 1 at a start tag, so
    // nothing before the body is taken for its paragraph.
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
                    // The start tag is written by hand, and continue skips the copying of the old
                    // one. The end tag needs no change, as QXmlStreamWriter closes whichever
                    // element is open, here text:h.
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
    // When the XML cannot be parsed, the content goes back untouched: the headings stay plain
    // paragraphs, but the text is kept.
    return in.hasError() ? content : bytes;
}

QByteArray OdtWriter::write(const QTextDocument &document,
                            const QPageLayout &layout,
                            const DocumentProperties &properties,
                            QString *error)
{
    QByteArray plain;
    {
        // The inner block ends the writer and its buffer before the same bytes are opened for
        // reading. The format is named because a buffer has no file name to tell it from.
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
            // The package's manifest has to list the two files added after the loop, so their
            // entries are put in just before its closing tag.
            content.replace("</manifest:manifest>", extra + "</manifest:manifest>");
        }
        // The mimetype comes first and unpacked, so a reader knows the file by its first bytes.
        package.add(name, content, name == QLatin1String("mimetype"));
    }
    package.add(QStringLiteral("styles.xml"), stylesXml(layout));
    package.add(QStringLiteral("meta.xml"), metaXml(properties));
    return package.finish(QStringLiteral("OpenDocument"), error);
}

// Writes the page setup as a chain of names: the master page "Standard" points to the layout
// "PageSetup", and its footer to the paragraph style "PageNumber". A name changed in one place has
// to change in the other.
QByteArray OdtWriter::stylesXml(const QPageLayout &layout)
{
    // The full rectangle already follows the orientation: US Letter in landscape is 792 points
    // wide, written as 11.0000in.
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
    // An element begun with writeEmptyElement() takes the attributes that follow and closes by
    // itself, so the next writeEndElement() ends the style around it.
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
    // This is the text the field holds until a word processor fills in the number of the page.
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
    // One name serves as both the first author and the last to change the text. Without an author
    // both elements are left out, while the title is written even when empty.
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
