#include "CellStyle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the decimal number at the start of text: sign, digits, point.
qsizetype leadingNumberLength(const QString &text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    bool seenPoint = false;
    while (end < text.size() && (isAsciiDigit(text[end]) || (text[end] == u'.' && !seenPoint))) {
        seenPoint = seenPoint || text[end] == u'.';
        ++end;
    }
    return end;
}

} // namespace

CellStyle::CellStyle(const QString &record)
{
    // Read on every redraw for every visible cell, so no list is built.
    qsizetype start = 0;
    for (int i = 0; i < fieldCount && start <= record.size(); ++i) {
        qsizetype comma = record.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            comma = record.size();
        m_fields[i] = record.mid(start, comma - start);
        start = comma + 1;
    }
}

QString CellStyle::record() const
{
    QString text = m_fields[0];
    for (int i = 1; i < fieldCount; ++i)
        text += QLatin1Char(',') + m_fields[i];
    return text;
}

bool CellStyle::isRecord(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (text.count(QLatin1Char(',')) != fieldCount - 1)
        return false;
    const CellStyle style(text.toString());
    const QString size = style.field(Size);
    if (!std::all_of(size.begin(), size.end(), isAsciiDigit))
        return false;
    for (Field flag : { Bold, Underline, Italic }) {
        const QString value = style.field(flag);
        if (!value.isEmpty() && value != flagText(false) && value != flagText(true))
            return false;
    }
    return true;
}

QString CellStyle::flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool CellStyle::readFlag(const QString &text, bool fallback)
{
    if (text.isEmpty())
        return fallback;
    return text == QLatin1String("1");
}

int CellStyle::readSize(const QString &text, int fallback)
{
    if (text.isEmpty())
        return fallback;
    // Only the leading number counts: a record edited by hand may hold
    // "12pt", or nothing readable at all, which reads as 0.
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = std::trunc(trimmed.left(leadingNumberLength(trimmed)).toDouble(&ok));
    if (!ok)
        return 0;
    const double limit = std::numeric_limits<int>::max();
    return int(std::clamp(value, -limit, limit));
}
