#include "DocumentPrinter.h"

#include "PartMarks.h"
#include "platform/DesignFont.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

QFont footerFont(QPaintDevice *device)
{
    return QFont(DesignFont::genevaPoints(9), device);
}

// "ﬁ" drawn as one glyph is read back as that one character, so a search
// of the file for "figures" would miss it; Latin text reads as well without.
void withoutLigatures(QTextDocument &document, QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    document.setDefaultFont(font);
    QTextCharFormat plain;
    plain.setFontStyleStrategy(font.styleStrategy());
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(plain);
}

} // namespace

qreal DocumentPrinter::footerHeight(QPagedPaintDevice *device)
{
    return 2 * QFontMetricsF(footerFont(device), device).height();
}

QRectF DocumentPrinter::bodyRect(QPagedPaintDevice *device)
{
    // The painter's origin is the top left corner inside the margins.
    const QRect paint = device->pageLayout().paintRectPixels(device->logicalDpiX());
    const qreal height = qMax<qreal>(1, paint.height() - footerHeight(device));
    return QRectF(0, 0, qMax(1, paint.width()), height);
}

std::unique_ptr<QTextDocument> DocumentPrinter::paginate(const QTextDocument &source,
                                                         QPagedPaintDevice *device)
{
    std::unique_ptr<QTextDocument> copy(source.clone());
    // The copy is made from a fragment, which leaves the first block's own format behind.
    QTextCursor(copy.get()).setBlockFormat(source.firstBlock().blockFormat());
    copy->setUndoRedoEnabled(false);
    withoutLigatures(*copy, source.defaultFont());
    copy->setDocumentMargin(0);
    copy->documentLayout()->setPaintDevice(device);
    copy->setPageSize(bodyRect(device).size());
    // The contents of an assembled proposal give the pages of this layout.
    PartMarks::numberContents(*copy);
    return copy;
}

void DocumentPrinter::numberContents(QTextDocument &document, const QPageLayout &layout)
{
    if (!PartMarks::hasContents(document))
        return;
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter measure(&sink);
    measure.setPageLayout(layout);
    const std::unique_ptr<QTextDocument> pages = paginate(document, &measure);
    PartMarks::copyNumbers(*pages, document);
}

QTextTableFormat DocumentPrinter::valueTable(int columns)
{
    QTextTableFormat table;
    table.setBorder(1);
    table.setBorderBrush(Qt::black);
    table.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    table.setBorderCollapse(true);
    table.setCellPadding(3);
    table.setCellSpacing(0);
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths { QTextLength(QTextLength::PercentageLength, 31) };
    for (int c = 1; c < columns; ++c)
        widths.append(QTextLength(QTextLength::PercentageLength, 69.0 / (columns - 1)));
    table.setColumnWidthConstraints(widths);
    return table;
}

int DocumentPrinter::pageOf(const QTextDocument &paginated, int blockNumber)
{
    const QTextBlock block = paginated.findBlockByNumber(blockNumber);
    if (!block.isValid())
        return 0;
    const qreal top = paginated.documentLayout()->blockBoundingRect(block).top();
    return int(top / paginated.pageSize().height()) + 1;
}

int DocumentPrinter::print(const QTextDocument &source,
                           QPagedPaintDevice *device,
                           QList<PartMarks::Heading> *headings)
{
    const std::unique_ptr<QTextDocument> copy = paginate(source, device);
    if (headings)
        *headings = PartMarks::headings(*copy);
    const QRectF body = bodyRect(device);
    const int pages = qMax(1, copy->pageCount());
    QPainter painter(device);
    if (!painter.isActive())
        return 0;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device->newPage();
        const QRectF view = body.translated(0, page * body.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        // A line that only touches the page's edge belongs to the page beside
        // it; drawn here, it would be hidden yet found by a search.
        context.clip = view.adjusted(0, 1, 0, -1);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(footerFont(device));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, body.height(), body.width(), footerHeight(device)),
                         Qt::AlignCenter,
                         QString::number(page + 1));
    }
    return pages;
}
