#pragma once

#include "DocumentProperties.h"

#include <QByteArray>
#include <QPageLayout>
#include <QSet>
#include <QString>

class QTextDocument;

// A styled text as an OpenDocument text (.odt): what Qt's own writer puts
// there, with the page setup and the title and author added to its package.
class OdtWriter
{
public:
    // The file's bytes; empty, with the reason, when they could not be made.
    static QByteArray write(const QTextDocument &document,
                            const QPageLayout &layout,
                            const DocumentProperties &properties,
                            QString *error);

private:
    static QByteArray withHeadings(const QByteArray &content, const QSet<int> &headings);
    static QByteArray stylesXml(const QPageLayout &layout);
    static QByteArray metaXml(const DocumentProperties &properties);
};
