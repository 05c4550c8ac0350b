#pragma once

#include <QString>

// The names a funder's portal takes for an attachment: at most 50 characters,
// of letters A to Z and a to z, digits, space and _ - . ( ) { } [ ] & ~ ! , ; '
// @ # $ % + = only.
class PortalFileName
{
public:
    static constexpr int maxLength = 50;

    // A name from a title that keeps to the rule, ending in the suffix
    // (".pdf"): accents dropped, a colon or slash a dash, the rest left out,
    // cut at a word where it is too long.
    static QString proposed(const QString &title, const QString &suffix);
    // Why a portal would refuse the file name (no folder); empty when it would not.
    static QString problem(const QString &fileName);

private:
    static bool isAllowed(QChar c);
};
