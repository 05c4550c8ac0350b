/*
 * Turns a text document into the bytes of a .docx file, which is a zip package of XML parts. The
 * parts that don't depend on the text (content types, relations and footer) are constant strings;
 * the body, styles and properties are built with QXmlStreamWriter. The body goes frame item by
 * frame item to paragraphs and tables, paragraphs go on to runs, and the section with the page
 * setup closes it. The parts refer to one another by path, relation id and style id, so a change
 * to one of these has to be made on both sides.
 */
#include "DocxWriter.h"

#include "ZipPackage.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamWriter>

namespace {

// Elements and attributes are written with this URI, not with a prefix. The writer puts "w:"
// before them because writeNamespace binds the two ahead of the root element; without that call it
// would make up a prefix of its own.
const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Word measures in twentieths of a point; the text's tab stops are screen
// pixels of 96 to the inch.
int twips(qreal points)
{
    // Rounds to whole units, as the attributes take integers: 72 points, an inch, give 1440, and a
    // page 595 points wide gives 11900.
    return qRound(points * 20);
}

// Gives the type of the parts in the package. The two defaults go by file extension, and the
// overrides name single parts by their path from the package root, with a leading slash. A part
// added in write() that is more than plain XML needs its override here, under the same path.
const char *contentTypes
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
      "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
      "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
      "<Override PartName=\"/docProps/core.xml\" "
      "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
      "</Types>";

// The relations a reader starts from: they lead it to the main document and to the properties.
// Targets are relative to the package root and must match the names given in write().
const char *packageRelations
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument\" Target=\"word/document.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
      "</Relationships>";

// The relations of word/document.xml, with targets relative to the word folder. The footer's id,
// rId2, is the one writeSection refers to; the styles are found by their relation type and need no
// mention in the body.
const char *documentRelations
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/styles\" Target=\"styles.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/footer\" Target=\"footer1.xml\"/>"
      "</Relationships>";

// The page number in the middle of every page's foot, as printing puts it.
const char *pageFooter
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:ftr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
      "<w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>"
      "</w:ftr>";

// The namespace of the id attribute by which the body points at an entry of documentRelations. It
// differs from the namespace of the relation files themselves.
const QString relations
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Writes a property that counts as switched on by being there, such as b or keepNext, or an
// element without content.
void empty(QXmlStreamWriter &xml, const char *name)
{
    xml.writeEmptyElement(w, QString::fromLatin1(name));
}

// Writes a property that carries its setting in a val attribute.
void valued(QXmlStreamWriter &xml, const char *name, const QString &value)
{
    // QXmlStreamWriter leaves an empty element open for attributes until the next thing is
    // written, so the attribute must follow at once.
    xml.writeEmptyElement(w, QString::fromLatin1(name));
    xml.writeAttribute(w, QStringLiteral("val"), value);
}

void writeFont(QXmlStreamWriter &xml, const QString &family)
{
    // With no family nothing is written, and the text falls back on the font of the styles or of
    // the reader.
    if (family.isEmpty())
        return;
    xml.writeEmptyElement(w, QStringLiteral("rFonts"));
    // Word picks a font by kind of character. The same family is set for ASCII, for other Latin
    // text and for complex scripts, so that an accented letter does not change font in the middle
    // of a word.
    xml.writeAttribute(w, QStringLiteral("ascii"), family);
    xml.writeAttribute(w, QStringLiteral("hAnsi"), family);
    xml.writeAttribute(w, QStringLiteral("cs"), family);
}

// Writes the properties of a run, which must come before its text. What the format leaves unset is
// left out, so the defaults from stylesXml hold there.
void writeRunFormat(QXmlStreamWriter &xml, const QTextCharFormat &format)
{
    xml.writeStartElement(w, QStringLiteral("rPr"));
    const QStringList families = format.fontFamilies().toStringList();
    // A format may list fallback families; the first, the preferred one, is written.
    if (!families.isEmpty())
        writeFont(xml, families.first());
    // Word knows bold as on or off. Weights from Bold up count as bold, and lighter ones, DemiBold
    // among them, are written as plain.
    if (format.fontWeight() >= QFont::Bold)
        empty(xml, "b");
    if (format.fontItalic())
        empty(xml, "i");
    if (format.fontUnderline())
        valued(xml, "u", QStringLiteral("single"));
    // An unset size would read as 0, so the property is tested first. Word counts font sizes in
    // half points: 10.5 points become 21.
    if (format.hasProperty(QTextFormat::FontPointSize))
        valued(xml, "sz", QString::number(qRound(format.fontPointSize() * 2)));
    xml.writeEndElement();
}

void writeText(QXmlStreamWriter &xml, const QString &text)
{
    xml.writeStartElement(w, QStringLiteral("t"));
    // Without this, Word drops spaces at the start and end of a text element, and words would run
    // together where a run ends in a space. The xml prefix is bound by the XML standard itself, so
    // it needs no writeNamespace.
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    // Escapes markup characters such as & and <, so the text goes in as it is.
    xml.writeCharacters(text);
    xml.writeEndElement();
}

} // namespace

QByteArray DocxWriter::write(const QTextDocument &document,
                             const QPageLayout &layout,
                             const DocumentProperties &properties,
                             QString *error)
{
    // The names below are the paths that contentTypes and the two relation strings refer to.
    ZipPackage package;
    package.add(QStringLiteral("[Content_Types].xml"), contentTypes);
    package.add(QStringLiteral("_rels/.rels"), packageRelations);
    package.add(QStringLiteral("word/_rels/document.xml.rels"), documentRelations);
    package.add(QStringLiteral("word/document.xml"), documentXml(document, layout));
    package.add(QStringLiteral("word/styles.xml"), stylesXml(document));
    package.add(QStringLiteral("word/footer1.xml"), pageFooter);
    package.add(QStringLiteral("docProps/core.xml"), coreXml(properties));
    // The one place where failure is reported: finish() gets the caller's error string, and its
    // result is returned unchanged.
    return package.finish(QStringLiteral("Word"), error);
}

// Builds the main part by walking the top level of the root frame in reading order.
QByteArray DocxWriter::documentXml(const QTextDocument &document, const QPageLayout &layout)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Both prefixes are declared before the root element, so they land on it and hold for the
    // whole part.
    xml.writeNamespace(w, QStringLiteral("w"));
    xml.writeNamespace(relations, QStringLiteral("r"));
    xml.writeStartElement(w, QStringLiteral("document"));
    xml.writeStartElement(w, QStringLiteral("body"));
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        // The iterator stands either on a child frame or on a block. On a block currentFrame() is
        // null, the cast gives null too, and the second test takes over. The blocks inside a table
        // don't turn up here; writeTable fetches them through the cells.
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            writeTable(xml, table);
        else if (it.currentBlock().isValid())
            writeParagraph(xml, it.currentBlock());
    }
    // The section properties have to be the last child of the body; there they govern the whole
    // document.
    writeSection(xml, layout);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Writes a block as a paragraph, for the body and for table cells alike. The schema fixes the
// order of the properties: style, page break, tabs, spacing, alignment. A new one has to go in at
// its proper place, or Word may refuse the file.
void DocxWriter::writeParagraph(QXmlStreamWriter &xml, const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    xml.writeStartElement(w, QStringLiteral("p"));
    xml.writeStartElement(w, QStringLiteral("pPr"));
    // The value must be a style id that stylesXml defines: level 1 gives "Heading1". Level 0 is
    // body text, which takes the default style by having no pStyle.
    if (format.headingLevel() > 0)
        valued(xml, "pStyle", QStringLiteral("Heading%1").arg(format.headingLevel()));
    // The policy is a set of flags, so the bit for a break before is tested and a break after may
    // be set beside it.
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        empty(xml, "pageBreakBefore");
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    // The tabs element must hold at least one tab, so it is left out when the block has none.
    if (!tabs.isEmpty()) {
        xml.writeStartElement(w, QStringLiteral("tabs"));
        for (const QTextOption::Tab &tab : tabs) {
            xml.writeEmptyElement(w, QStringLiteral("tab"));
            // Right tabs keep their kind; the other kinds are written as left tabs.
            xml.writeAttribute(w,
                               QStringLiteral("val"),
                               tab.type == QTextOption::RightTab ? QStringLiteral("right")
                                                                 : QStringLiteral("left"));
            // Pixels become points by 72/96, which is 0.75. A stop at 96 pixels is 72 points, so
            // 1440 twips, an inch.
            xml.writeAttribute(
                w, QStringLiteral("pos"), QString::number(twips(tab.position * 0.75)));
        }
        xml.writeEndElement();
    }
    const bool fixedLine = format.lineHeightType() == QTextBlockFormat::FixedHeight;
    // One spacing element carries the margins and the fixed line height together, so it is written
    // if one of the three is there. A bottom margin of 12 with no top margin gives before 0 and
    // after 240.
    if (format.bottomMargin() > 0 || format.topMargin() > 0 || fixedLine) {
        xml.writeEmptyElement(w, QStringLiteral("spacing"));
        xml.writeAttribute(w, QStringLiteral("before"), QString::number(twips(format.topMargin())));
        xml.writeAttribute(
            w, QStringLiteral("after"), QString::number(twips(format.bottomMargin())));
        // The title page's empty line that puts the title a third down.
        if (fixedLine) {
            // The fixed height is in pixels like the tab stops: 200 pixels are 150 points, so 3000
            // twips.
            xml.writeAttribute(
                w, QStringLiteral("line"), QString::number(twips(format.lineHeight() * 0.75)));
            // Makes the line exactly that high whatever its font; by default Word would read the
            // number as a multiple of the normal line spacing.
            xml.writeAttribute(w, QStringLiteral("lineRule"), QStringLiteral("exact"));
        }
    }
    const Qt::Alignment align = format.alignment();
    // Left and justified text write no jc, which leaves Word's default, the left edge.
    if (align & Qt::AlignHCenter)
        valued(xml, "jc", QStringLiteral("center"));
    else if (align & Qt::AlignRight)
        valued(xml, "jc", QStringLiteral("right"));
    xml.writeEndElement();
    // The runs must follow the properties. An empty block has no runs and stays as an empty
    // paragraph, which keeps the blank line.
    writeRuns(xml, block);
    xml.writeEndElement();
}

// Writes a run for each valid fragment of the block. A fragment is a stretch of text in one
// character format, so a single set of run properties covers it.
void DocxWriter::writeRuns(QXmlStreamWriter &xml, const QTextBlock &block)
{
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        xml.writeStartElement(w, QStringLiteral("r"));
        writeRunFormat(xml, fragment.charFormat());
        // Gathers characters until a tab, a line break or the end. "a", TAB, "b" become a text
        // element, a tab element and another text element, within the same run.
        QString piece;
        for (const QChar c : fragment.text()) {
            // Word wants tabs and line breaks as elements of their own. LineSeparator is what Qt
            // keeps for a break inside a paragraph; a paragraph's end does not occur in a
            // fragment.
            if (c == QLatin1Char('\t') || c == QChar::LineSeparator) {
                // Two tabs in a row, or one at the start, leave nothing gathered, and no empty
                // text element is written between them.
                if (!piece.isEmpty())
                    writeText(xml, piece);
                piece.clear();
                empty(xml, c == QLatin1Char('\t') ? "tab" : "br");
            } else {
                piece.append(c);
            }
        }
        // Writes what stands after the last tab or break, or the whole fragment if it has neither.
        if (!piece.isEmpty())
            writeText(xml, piece);
        xml.writeEndElement();
    }
}

// Writes the table row by row, its cells filled through writeParagraph, so text in cells keeps its
// formats, tabs and alignment.
void DocxWriter::writeTable(QXmlStreamWriter &xml, QTextTable *table)
{
    xml.writeStartElement(w, QStringLiteral("tbl"));
    xml.writeStartElement(w, QStringLiteral("tblPr"));
    xml.writeEmptyElement(w, QStringLiteral("tblW"));
    // With the type pct the width counts in fiftieths of a percent, so 5000 is 100 percent of the
    // text width.
    xml.writeAttribute(w, QStringLiteral("w"), QStringLiteral("5000"));
    xml.writeAttribute(w, QStringLiteral("type"), QStringLiteral("pct"));
    xml.writeStartElement(w, QStringLiteral("tblBorders"));
    // The outer edges and the lines between rows and columns, in the order the schema asks for.
    for (const char *side : { "top", "left", "bottom", "right", "insideH", "insideV" }) {
        xml.writeEmptyElement(w, QString::fromLatin1(side));
        xml.writeAttribute(w, QStringLiteral("val"), QStringLiteral("single"));
        // Border widths count in eighths of a point: 4 is half a point.
        xml.writeAttribute(w, QStringLiteral("sz"), QStringLiteral("4"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    for (int row = 0; row < table->rows(); ++row) {
        xml.writeStartElement(w, QStringLiteral("tr"));
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            xml.writeStartElement(w, QStringLiteral("tc"));
            // Records whether the loop wrote a paragraph. Iterator steps without a valid block
            // don't count.
            bool paragraph = false;
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentBlock().isValid()) {
                    writeParagraph(xml, it.currentBlock());
                    paragraph = true;
                }
            }
            // A cell holds at least one paragraph.
            if (!paragraph)
                empty(xml, "p");
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Writes the page setup: footer, paper size and margins, in the schema's order.
void DocxWriter::writeSection(QXmlStreamWriter &xml, const QPageLayout &layout)
{
    // The full rectangle is the whole sheet with the orientation already applied. A4 on its side
    // is 842 by 595 points, written as 16840 by 11900 twips, so width and height are not swapped
    // here.
    const QRectF page = layout.fullRect(QPageLayout::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    xml.writeStartElement(w, QStringLiteral("sectPr"));
    xml.writeEmptyElement(w, QStringLiteral("footerReference"));
    xml.writeAttribute(w, QStringLiteral("type"), QStringLiteral("default"));
    // The id of the footer in documentRelations; a wrong one would leave the reference pointing at
    // nothing or at another part.
    xml.writeAttribute(relations, QStringLiteral("id"), QStringLiteral("rId2"));
    xml.writeEmptyElement(w, QStringLiteral("pgSz"));
    xml.writeAttribute(w, QStringLiteral("w"), QString::number(twips(page.width())));
    xml.writeAttribute(w, QStringLiteral("h"), QString::number(twips(page.height())));
    // Word wants the orientation named beside the turned measures; portrait is its default.
    if (layout.orientation() == QPageLayout::Landscape)
        xml.writeAttribute(w, QStringLiteral("orient"), QStringLiteral("landscape"));
    xml.writeEmptyElement(w, QStringLiteral("pgMar"));
    xml.writeAttribute(w, QStringLiteral("top"), QString::number(twips(margins.top())));
    xml.writeAttribute(w, QStringLiteral("right"), QString::number(twips(margins.right())));
    xml.writeAttribute(w, QStringLiteral("bottom"), QString::number(twips(margins.bottom())));
    xml.writeAttribute(w, QStringLiteral("left"), QString::number(twips(margins.left())));
    // Header and footer keep 720 twips, half an inch, from the edge of the sheet, whatever the
    // margins are.
    xml.writeAttribute(w, QStringLiteral("header"), QStringLiteral("720"));
    xml.writeAttribute(w, QStringLiteral("footer"), QStringLiteral("720"));
    xml.writeAttribute(w, QStringLiteral("gutter"), QStringLiteral("0"));
    xml.writeEndElement();
}

// Writes the document's default font and the two paragraph styles. The heading style sets no font
// or size, so a heading looks as its runs say.
QByteArray DocxWriter::stylesXml(const QTextDocument &document)
{
    const QFont font = document.defaultFont();
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(w, QStringLiteral("w"));
    xml.writeStartElement(w, QStringLiteral("styles"));
    // The defaults for runs that name no family or size of their own; writeRunFormat relies on
    // them.
    xml.writeStartElement(w, QStringLiteral("docDefaults"));
    xml.writeStartElement(w, QStringLiteral("rPrDefault"));
    xml.writeStartElement(w, QStringLiteral("rPr"));
    writeFont(xml, font.family());
    // In half points, as in writeRunFormat: 12 points become 24.
    valued(xml, "sz", QString::number(qRound(font.pointSizeF() * 2)));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    auto style = [&](const char *id, const char *name, bool heading) {
        xml.writeStartElement(w, QStringLiteral("style"));
        xml.writeAttribute(w, QStringLiteral("type"), QStringLiteral("paragraph"));
        xml.writeAttribute(w, QStringLiteral("styleId"), QString::fromLatin1(id));
        // Marks Normal as the style of paragraphs that name none.
        if (!heading)
            xml.writeAttribute(w, QStringLiteral("default"), QStringLiteral("1"));
        valued(xml, "name", QString::fromLatin1(name));
        if (heading) {
            // The heading starts from Normal, and the paragraph typed after it in Word goes back
            // to Normal.
            valued(xml, "basedOn", QStringLiteral("Normal"));
            valued(xml, "next", QStringLiteral("Normal"));
            xml.writeStartElement(w, QStringLiteral("pPr"));
            // Keeps a heading on the same page as the paragraph that follows it.
            empty(xml, "keepNext");
            // Outline levels count from 0, so this is the top level, which Word's navigation pane
            // and tables of contents go by.
            valued(xml, "outlineLvl", QStringLiteral("0"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    };
    style("Normal", "Normal", false);
    // The id is what writeParagraph refers to. The name, with its small h, is the one Word knows
    // its built-in heading style by.
    style("Heading1", "heading 1", true);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Writes the properties a file manager or Word shows for the file. The title element is written
// even when empty; the author's is left out when there is none.
QByteArray DocxWriter::coreXml(const DocumentProperties &properties)
{
    const QString cp
        = QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(cp, QStringLiteral("cp"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeStartElement(cp, QStringLiteral("coreProperties"));
    xml.writeTextElement(dc, QStringLiteral("title"), properties.title);
    if (!properties.author.isEmpty())
        xml.writeTextElement(dc, QStringLiteral("creator"), properties.author);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
