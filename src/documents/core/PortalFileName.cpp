/*
 * Builds attachment names a portal accepts and explains why a given name would be refused. Both
 * jobs share one character test and one length limit, so a proposed name passes the check as long
 * as its suffix is short and made of permitted characters.
 */
#include "PortalFileName.h"

#include "CountText.h"

#include <QRegularExpression>

bool PortalFileName::isAllowed(QChar c)
{
    static const QString marks = QStringLiteral(" _-.(){}[]&~!,;'@#$%+=");
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
        || marks.contains(c);
}

QString PortalFileName::proposed(const QString &title, const QString &suffix)
{
    QString name;
    // Form KD splits an accented letter into its base letter and a combining mark: "é" leaves "e",
    // and the mark then fails isAllowed.
    for (const QChar c : title.normalized(QString::NormalizationForm_KD)) {
        if (c == QLatin1Char(':') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            name.append(QLatin1Char(' ')).append(QLatin1Char('-')).append(QLatin1Char(' '));
        else if (c.isSpace())
            name.append(QLatin1Char(' '));
        else if (isAllowed(c))
            name.append(c);
    }
    // "A: B" has become "A -  B" by now; runs of spaces shrink before the length is measured.
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    name = name.replace(spaces, QStringLiteral(" ")).trimmed();
    const int room = maxLength - int(suffix.size());
    if (name.size() > room) {
        // With ".pdf" the room is 46. A space at index 46 still counts, since the word before it
        // fits; one at 23 or lower would lose too much, so the word is cut instead.
        const int word = int(name.lastIndexOf(QLatin1Char(' '), room));
        name.truncate(word > room / 2 ? word : room);
    }
    // No name of dots and dashes alone, and no dot before the suffix's own.
    static const QRegularExpression ragged(QStringLiteral("[ .\\-]+$"));
    // This follows the cut, which can leave a dash or dot at the end.
    name.remove(ragged);
    if (name.isEmpty())
        name = QStringLiteral("Proposal");
    return name + suffix;
}

QString PortalFileName::problem(const QString &fileName)
{
    QString refused;
    for (const QChar c : fileName) {
        if (!isAllowed(c) && !refused.contains(c))
            refused.append(c);
    }
    QStringList reasons;
    if (fileName.size() > maxLength)
        reasons.append(QStringLiteral("it is %1 characters long, more than %2")
                           .arg(CountText::grouped(int(fileName.size())))
                           .arg(maxLength));
    if (!refused.isEmpty())
        reasons.append(QStringLiteral("it holds %1, which portals refuse")
                           .arg(QStringLiteral("\u201C%1\u201D").arg(refused)));
    return reasons.join(QStringLiteral(", and "));
}
