#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

// Page setup settings kept as one line of text.
class PageSetupText
{
public:
    static QString fromLayout(const QPageLayout &layout);
    // Unreadable parts fall back to the defaults.
    static QPageLayout toLayout(const QString &text);
    // The paper of the user's locale.
    static QPageSize::PageSizeId defaultPaper();
};
