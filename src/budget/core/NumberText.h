#pragma once

#include <QString>
#include <QStringView>

// How the budget reads a text as a number and writes a value as text.
class NumberText
{
public:
    // A number read from the start of a text: its value and how many
    // characters it took (0 when the text does not begin with one).
    struct Leading
    {
        double value = 0;
        qsizetype length = 0;
        // The amount was typed with a dollar sign.
        bool dollar = false;
    };

    // "&H", "&O" and "&B" read the rest as a 32-bit integer in that base;
    // anything else reads its longest leading decimal number, or 0.
    static Leading scan(QStringView text);
    static double read(QStringView text) { return scan(text).value; }

    // As scan, and also amounts as people type them: thousands grouped by
    // commas and a dollar sign first, as in "$1,500.50".
    static Leading scanAmount(QStringView text);
    static double readAmount(QStringView text) { return scanAmount(text).value; }

    // Fixed point with up to seven decimals between 0.00001 and a million,
    // exponent form outside.
    static QString write(double value);
    // A computed value as people read amounts: thousands grouped by commas,
    // the decimals it needs (up to seven), a dollar sign when asked; values
    // from 0.00001 up to a thousand million million. Others as write().
    static QString writeAmount(double value, bool dollar = false);

private:
    static Leading scanBased(QStringView text);
    static Leading scanDecimal(QStringView text);
    static int digitValue(QChar c, int radix);
};
