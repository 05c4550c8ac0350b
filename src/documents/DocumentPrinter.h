#pragma once

#include "PartMarks.h"

#include <QRectF>
#include <QTextTableFormat>
#include <memory>

class QPageLayout;
class QPagedPaintDevice;
class QTextDocument;

// Lays a styled text out on the pages of a printer or PDF file, as its page
// layout says (paper, orientation, margins), numbers the pages in the footer
// and an assembled proposal's contents, and draws no ligatures.
class DocumentPrinter
{
public:
    // The number of pages printed; the parts' headings where they were
    // printed, their tops in device pixels below the top margin.
    static int print(const QTextDocument &source,
                     QPagedPaintDevice *device,
                     QList<PartMarks::Heading> *headings = nullptr);

    // A copy of the text laid out on the device's pages.
    static std::unique_ptr<QTextDocument> paginate(const QTextDocument &source,
                                                   QPagedPaintDevice *device);
    // An assembled proposal's contents numbered as it would print on that layout.
    static void numberContents(QTextDocument &document, const QPageLayout &layout);
    // A table of values with grid lines: the label column as wide as the
    // budget window shows it against the equal columns of the values.
    static QTextTableFormat valueTable(int columns);
    // The page, from 1, on which a block of a paginated copy starts.
    static int pageOf(const QTextDocument &paginated, int blockNumber);

private:
    // Inside the margins, above the footer, in device pixels.
    static QRectF bodyRect(QPagedPaintDevice *device);
    static qreal footerHeight(QPagedPaintDevice *device);
};
