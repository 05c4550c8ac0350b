/*
 * Reads a finished PDF from memory with qpdf, adds a flat list of bookmarks and the author, and
 * writes it out again. The caller's bytes are replaced only after the whole new file is written,
 * so an error leaves them as they were.
 */
#include "PdfOutline.h"

// Only the current interfaces, not the ones kept for old callers.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

QPDFObjectHandle unicode(const QString &text)
{
    // newUnicodeString() expects UTF-8, which toStdString() gives.
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

QPDFObjectHandle destination(const QPDFObjectHandle &page, double top)
{
    QPDFObjectHandle dest = QPDFObjectHandle::newArray();
    dest.appendItem(page);
    dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
    // Null for the left edge and the zoom lets the viewer keep its current ones.
    dest.appendItem(QPDFObjectHandle::newNull());
    dest.appendItem(QPDFObjectHandle::newReal(top, 2));
    dest.appendItem(QPDFObjectHandle::newNull());
    return dest;
}

void addOutline(QPDF &pdf, const QList<PdfOutline::Entry> &entries)
{
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    QPDFObjectHandle previous;
    int count = 0;
    for (const PdfOutline::Entry &entry : entries) {
        // A page outside the document is skipped, and no gap is left in the chain, as count and
        // previous know only the kept items.
        if (entry.page < 1 || entry.page > int(pages.size()))
            continue;
        // Indirect, since the items refer to each other and to their parent in both directions.
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", unicode(entry.title));
        item.replaceKey("/Parent", outlines);
        item.replaceKey("/Dest",
                        destination(pages[size_t(entry.page - 1)].getObjectHandle(), entry.top));
        if (count == 0) {
            outlines.replaceKey("/First", item);
        } else {
            item.replaceKey("/Prev", previous);
            previous.replaceKey("/Next", item);
        }
        previous = item;
        ++count;
    }
    // With no bookmark kept, the catalog is left alone and the viewer is not told to open an empty
    // list.
    if (count == 0)
        return;
    outlines.replaceKey("/Last", previous);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
    pdf.getRoot().replaceKey("/Outlines", outlines);
    pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

void setAuthor(QPDF &pdf, const QString &author)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // An existing dictionary is kept, so the title and creator already in it stay.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Author", unicode(author));
}

} // namespace

bool PdfOutline::finish(QByteArray *pdf,
                        const QList<Entry> &entries,
                        const QString &author,
                        QString *error)
{
    if (entries.isEmpty() && author.isEmpty())
        return true;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        // qpdf reads from these bytes in place, also while writing, so *pdf must not change before
        // write() is done.
        document.processMemoryFile("export", pdf->constData(), size_t(pdf->size()));
        addOutline(document, entries);
        if (!author.isEmpty())
            setAuthor(document, author);
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        // QByteArray copies the bytes, so the buffer may go when this block ends.
        const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        *pdf = QByteArray(reinterpret_cast<const char *>(bytes->getBuffer()),
                          qsizetype(bytes->getSize()));
        return true;
    } catch (const std::exception &e) {
        *error = QStringLiteral("The PDF file could not be finished: %1.")
                     .arg(QString::fromStdString(e.what()));
        return false;
    }
}
