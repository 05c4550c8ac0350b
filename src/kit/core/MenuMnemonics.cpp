#include "MenuMnemonics.h"

namespace {

const QChar amp(QLatin1Char('&'));

QString escaped(const QString &text)
{
    QString label = text;
    return label.replace(amp, QLatin1String("&&"));
}

} // namespace

QString MenuMnemonics::take(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar key = text[i].toLower();
        if (!key.isLetterOrNumber() || m_taken.contains(key))
            continue;
        m_taken.insert(key);
        return escaped(text.left(i)) + amp + escaped(text.mid(i));
    }
    return escaped(text);
}

void MenuMnemonics::release(const QString &label)
{
    m_taken.remove(keyOf(label));
}

QChar MenuMnemonics::keyOf(const QString &label)
{
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != amp)
            continue;
        if (label[i + 1] != amp)
            return label[i + 1].toLower();
        ++i; // a doubled "&" stands for the character itself
    }
    return {};
}
