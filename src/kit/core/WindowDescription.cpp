#include "WindowDescription.h"

#include <QRegularExpression>
#include <QStringList>

QString WindowDescription::describe(int order, const QString &text)
{
    const QString opened = QStringLiteral("Opened %1").arg(ordinal(order));
    // A window that holds no text of its own is told by its order alone.
    if (text.isNull())
        return opened;
    const QString words = openingWords(text);
    return words.isEmpty() ? opened + QStringLiteral(", empty")
                           : opened + QStringLiteral(", begins: ") + words;
}

QString WindowDescription::openingWords(const QString &text, int count)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    return words.mid(0, count).join(QLatin1Char(' '));
}

QString WindowDescription::ordinal(int number)
{
    // 11th, 12th and 13th, but 21st, 22nd and 23rd.
    const int lastTwo = number % 100;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (number % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(number) + QLatin1String(suffix);
}
