/*
 * Hands out menu access keys and counts their holders in m_taken. A label given to release() must
 * be one that take() returned, since the key is read back from its mark.
 */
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
    qsizetype shared = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar key = text[i].toLower();
        if (!key.isLetterOrNumber())
            continue;
        if (shared < 0)
            shared = i;
        // With "s" held, "Save As" becomes "S&ave As".
        if (!m_taken.contains(key)) {
            shared = i;
            break;
        }
    }
    if (shared < 0)
        return escaped(text);
    ++m_taken[text[shared].toLower()];
    return escaped(text.left(shared)) + amp + escaped(text.mid(shared));
}

void MenuMnemonics::release(const QString &label)
{
    const auto held = m_taken.find(keyOf(label));
    // A shared key stays taken until its last holder lets go; erasing it then makes contains()
    // false again.
    if (held != m_taken.end() && --*held <= 0)
        m_taken.erase(held);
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
