#pragma once

#include <QString>
#include <QStringView>

// How the budget reads a text as a number and writes a value as text.
class NumberText
{
public:
    // "&H", "&O" and "&B" read the rest as a 32-bit integer in that base;
    // anything else reads its longest leading decimal number, or 0.
    static double read(QStringView text);
    // Fixed point with up to seven decimals between 0.00001 and a million,
    // exponent form outside.
    static QString write(double value);

private:
    static double readBased(QStringView digits, QChar base);
    static double readDecimal(QStringView text);
    static int digitValue(QChar c, int radix);
};
