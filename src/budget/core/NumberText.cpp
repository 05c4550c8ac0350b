/*
 * Turns typed text into numbers and numbers back into text. Both scan and scanAmount hand a text
 * of two or more characters that starts with an ampersand to scanBased; scanAmount reads dollar
 * signs and comma groups itself and leaves plain numbers to scanDecimal. The length in the result
 * tells where the number ended, so a length of 0, not a value of 0, marks a text without a number.
 * Writing chooses between fixed point and exponent form by magnitude.
 */
#include "NumberText.h"

#include <QLocale>
#include <QtGlobal>
#include <cmath>
#include <limits>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Returns at itself when no digit stands there or the text has ended, so callers tell an empty run
// by comparing positions.
qsizetype skipDigits(QStringView text, qsizetype at)
{
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    return at;
}

} // namespace

NumberText::Leading NumberText::scan(QStringView text)
{
    if (text.size() >= 2 && text[0] == QLatin1Char('&'))
        return scanBased(text);
    return scanDecimal(text);
}

// Reads text[1] unchecked, so callers must pass at least two characters. An unknown base letter
// gives length 0.
NumberText::Leading NumberText::scanBased(QStringView text)
{
    int radix = 0;
    switch (text[1].toLower().unicode()) {
    case 'h':
        radix = 16;
        break;
    case 'o':
        radix = 8;
        break;
    case 'b':
        radix = 2;
        break;
    default:
        return {};
    }
    // A 32-bit integer: long digit runs wrap around as the machine word does.
    // Every character that is no digit of the base is skipped, so the whole
    // text counts as read.
    quint32 value = 0;
    for (QChar c : text.mid(2)) {
        const int digit = digitValue(c, radix);
        if (digit >= 0)
            value = value * quint32(radix) + quint32(digit);
    }
    // The cast gives the top bit its sign: "&HFFFFFFFF" reads as -1.
    return { double(qint32(value)), text.size() };
}

int NumberText::digitValue(QChar c, int radix)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0' < radix ? u - '0' : -1;
    // In hexadecimal every letter counts, A as 10 on through the alphabet.
    if (radix == 16 && u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (radix == 16 && u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    return -1;
}

// The length counts from the start of the text, leading spaces included: " 12.5x" gives 12.5 with
// length 5. A sign or a point without digits gives length 0.
NumberText::Leading NumberText::scanDecimal(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
        ++at;
    const qsizetype integerEnd = skipDigits(text, at);
    qsizetype end = integerEnd;
    bool digits = integerEnd > at;
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        const qsizetype fractionEnd = skipDigits(text, end + 1);
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!digits)
        return {};
    // The exponent is taken only when digits follow it, so "12e" reads as 12 with length 2 and the
    // letter stays unread.
    if (end < text.size() && (text[end] == QLatin1Char('e') || text[end] == QLatin1Char('E'))) {
        qsizetype exponent = end + 1;
        if (exponent < text.size()
            && (text[exponent] == QLatin1Char('+') || text[exponent] == QLatin1Char('-')))
            ++exponent;
        const qsizetype exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text.mid(start, end - start), &ok);
    // Only an exponent too large or too small for a double fails here.
    if (ok || std::isinf(value))
        return { value, end };
    return { 0, end };
}

NumberText::Leading NumberText::scanAmount(QStringView text)
{
    if (text.size() >= 2 && text[0] == QLatin1Char('&'))
        return scanBased(text);
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
        negative = text[at++] == QLatin1Char('-');
    const bool dollar = at < text.size() && text[at] == QLatin1Char('$');
    if (dollar)
        ++at;
    const qsizetype integerStart = at;
    qsizetype end = skipDigits(text, at);
    QString digits = text.mid(integerStart, end - integerStart).toString();
    // Groups of exactly three digits after a comma, behind one to three.
    bool grouped = false;
    // In "1,500" the digits after the comma end at 5, four past the comma at 1, so the group is
    // joined to 1500. In "1,5000" they end at 6, so no group is taken and the text reads as 1.
    if (digits.size() >= 1 && digits.size() <= 3) {
        while (end < text.size() && text[end] == QLatin1Char(',')
               && skipDigits(text, end + 1) == end + 4) {
            digits += text.mid(end + 1, 3);
            end += 4;
            grouped = true;
        }
    }
    // Starts again from the beginning of the text, so the spaces and sign passed above are read by
    // scanDecimal, which also knows exponents. Amounts with a dollar sign or groups get none.
    if (!dollar && !grouped)
        return scanDecimal(text);
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        const qsizetype fractionEnd = skipDigits(text, end + 1);
        digits += text.mid(end, fractionEnd - end);
        end = fractionEnd;
    }
    // A dollar sign with no digits after it is no amount.
    if (digits.isEmpty() || digits == QLatin1String("."))
        return {};
    const double magnitude = QLocale::c().toDouble(digits);
    return { negative ? -magnitude : magnitude, end, dollar };
}

QString NumberText::write(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // negative zero too
    const double magnitude = std::fabs(value);
    if (magnitude >= 0.00001 && magnitude <= 1000000) {
        // Seven decimals put a point in the text, which stops the loop before the zeros of a whole
        // number: 100 becomes "100.0000000", then "100.", then "100".
        QString text = QString::number(value, 'f', 7);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    }
    return QString::number(value, 'e', 7);
}

QString NumberText::writeAmount(double value, bool dollar)
{
    if (value == 0)
        return dollar ? QStringLiteral("$0") : QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // Past 10^15 a double no longer holds every whole number.
    if (!(magnitude >= 0.00001 && magnitude < 1e15))
        return write(value);
    QString fixed = QString::number(magnitude, 'f', 7);
    while (fixed.endsWith(QLatin1Char('0')))
        fixed.chop(1);
    if (fixed.endsWith(QLatin1Char('.')))
        fixed.chop(1);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? fixed.size() : point;
    // Inserts from the right so that positions still to come stay valid: 1234567.5 has seven whole
    // digits, so commas go in at 4 and then at 1, giving "1,234,567.5". The sign is added last and
    // so is not counted as a digit.
    for (qsizetype at = whole - 3; at > 0; at -= 3)
        fixed.insert(at, QLatin1Char(','));
    if (dollar)
        fixed.prepend(QLatin1Char('$'));
    return value < 0 ? QLatin1Char('-') + fixed : fixed;
}
