/*
 * Brings a part's line ends to one form for pasting and words the message on how the copy stands
 * against its limit. The character count is the size of the text passed in, so report expects the
 * result of of(), while the word count comes from the caller.
 */
#include "PortalText.h"

#include "CountText.h"

#include <QRegularExpression>

QString PortalText::of(const QString &text)
{
    // The pair is tried first, so "a\r\nb" becomes three characters; the single characters alone
    // would make two line ends of it.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|[\r\u2028\u2029]"));
    return QString(text).replace(lineEnd, QStringLiteral("\n"));
}

QString PortalText::report(const QString &portalText, int words, const DocumentLimit &limit)
{
    const int characters = int(portalText.size());
    const QString held = CountText::grouped(characters);
    if (!limit.isSet())
        return QStringLiteral("Copied for a portal: %1 characters.").arg(held);
    if (limit.unit == DocumentLimit::Words) {
        const QString count = QStringLiteral("%1 of %2 words")
                                  .arg(CountText::grouped(words), CountText::grouped(limit.count));
        // Reaching the limit exactly is not over it: 100 of 100 words gets the plain message, 110
        // adds "10 over".
        return words > limit.count
            ? QStringLiteral("Copied for a portal: %1 characters; %2, %3 over the limit.")
                  .arg(held, count, CountText::grouped(words - limit.count))
            : QStringLiteral("Copied for a portal: %1 characters; %2.").arg(held, count);
    }
    const QString count
        = QStringLiteral("%1 of %2 characters").arg(held, CountText::grouped(limit.count));
    return characters > limit.count ? QStringLiteral("Copied for a portal: %1, %2 over the limit.")
                                          .arg(count, CountText::grouped(characters - limit.count))
                                    : QStringLiteral("Copied for a portal: %1.").arg(count);
}
