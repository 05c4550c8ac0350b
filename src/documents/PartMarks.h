#pragma once

#include "documents/core/DocumentLimit.h"

#include <QList>
#include <QString>

#include <utility>

class QTextBlockFormat;
class QTextDocument;

// What an assembled proposal marks in its block formats: the heading of each
// part and the contents lines that point at them. The marks go wherever the
// text goes (the document window, a copy laid out for printing), so the page
// numbers can be worked out again from any layout, after any edit.
class PartMarks
{
public:
    struct Heading
    {
        int part = 0;
        QString name;
        int block = 0;
        int page = 0; // from 1
        qreal top = 0; // on its page, in the layout's units
    };

    // The part's limit goes along, to be checked again before an export.
    static void markHeading(QTextBlockFormat &format, int part, const DocumentLimit &limit = {});
    static void markContentsLine(QTextBlockFormat &format, int part);
    // A budget's row of TAB-separated values.
    static void markBudgetRow(QTextBlockFormat &format);
    static bool isBudgetRow(const QTextBlockFormat &format);
    static bool isHeading(const QTextBlockFormat &format);

    struct Section
    {
        QString name;
        int words = 0;
        int characters = 0; // a line end counting one
        DocumentLimit limit;
    };
    // Each part's text from below its heading to the next one, as it stands.
    static QList<Section> sections(const QTextDocument &document);

    // The first block marked for each part, in the order of the parts, with
    // where it lies in the document's page layout.
    static QList<Heading> headings(const QTextDocument &paginated);
    // Whether the document has a contents line to number.
    static bool hasContents(const QTextDocument &document);
    // Writes each heading's page after the last TAB of its contents lines,
    // until the numbers stay put (a longer number can move the pages).
    static void numberContents(QTextDocument &paginated);
    // The numbers of one document's contents lines into another of the same blocks.
    static void copyNumbers(const QTextDocument &from, QTextDocument &to);
    // Each numbered contents line's block and number, to be set again in a copy.
    using Numbers = QList<std::pair<int, QString>>;
    static Numbers contentsNumbers(const QTextDocument &numbered);
    static void setContentsNumbers(QTextDocument &document, const Numbers &numbers);
};
