#pragma once

#include "PartMarks.h"

#include <QFont>
#include <QMetaObject>
#include <QPageLayout>
#include <QPointer>

class QTextDocument;

// The page numbers of an assembled proposal's contents as it prints on a page
// layout, kept from the last time they were worked out until the text, its
// formats or its font change, so that exporting it again lays nothing out.
class ContentsNumbers
{
public:
    // Numbers the contents of a copy made of the source with the same blocks.
    static void
    numberCopy(const QTextDocument &source, QTextDocument &copy, const QPageLayout &layout);
    // Whether the source's contents already give the pages of that layout.
    static bool areRight(const QTextDocument &source, const QPageLayout &layout);

private:
    static const PartMarks::Numbers &of(const QTextDocument &source, const QPageLayout &layout);
    bool holds(const QTextDocument &source, const QPageLayout &layout) const;
    void keep(const QTextDocument &source, const QPageLayout &layout);

    QPointer<const QTextDocument> m_source;
    QMetaObject::Connection m_changes;
    bool m_changed = true;
    QPageLayout m_layout;
    QFont m_font;
    QString m_textOption;
    PartMarks::Numbers m_numbers;
};
