/*
 * Turns a page layout into one line of text and back, with margins in points. A Letter page,
 * upright with one-inch margins, becomes "size=Letter;orientation=portrait;margins=72,72,72,72".
 * toLayout() starts from defaults and lets each field it knows replace one of them, so an empty or
 * partial text still gives a layout, and the order of the fields does not matter.
 */
#include "PageSetupText.h"

#include <QLocale>
#include <QPageSize>
#include <QStringList>

QString PageSetupText::fromLayout(const QPageLayout &layout)
{
    const QMarginsF m = layout.margins(QPageLayout::Point);
    return QStringLiteral("size=%1;orientation=%2;margins=%3,%4,%5,%6")
        .arg(layout.pageSize().key())
        .arg(layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

QPageSize::PageSizeId PageSetupText::defaultPaper()
{
    // Letter where inches are the measure (the United States), A4 elsewhere.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                      : QPageSize::A4;
}

QPageLayout PageSetupText::toLayout(const QString &text)
{
    QPageSize size(defaultPaper());
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // One inch on each side, at 72 points to the inch.
    QMarginsF margins(72, 72, 72, 72);
    const QStringList fields = text.split(QLatin1Char(';'));
    for (const QString &field : fields) {
        const QString key = field.section(QLatin1Char('='), 0, 0);
        const QString value = field.section(QLatin1Char('='), 1);
        if (key == QLatin1String("size")) {
            // Tries each id until its key equals the value; a key that matches none leaves the
            // default paper.
            for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
                const auto pageId = static_cast<QPageSize::PageSizeId>(id);
                if (QPageSize::key(pageId) == value) {
                    size = QPageSize(pageId);
                    break;
                }
            }
        } else if (key == QLatin1String("orientation")) {
            // Any other value, a misspelt one included, means portrait.
            orientation = value == QLatin1String("landscape") ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait;
        } else if (key == QLatin1String("margins")) {
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() == 4)
                margins = QMarginsF(parts[0].toDouble(),
                                    parts[1].toDouble(),
                                    parts[2].toDouble(),
                                    parts[3].toDouble());
        }
    }
    return QPageLayout(size, orientation, margins, QPageLayout::Point);
}
