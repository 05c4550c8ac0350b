#pragma once

#include <QStringView>

// Tells a budget spreadsheet file from a text document by its first line.
class DocumentKind
{
public:
    // Tab-separated fields of the text up to the first CR or LF: tabs + 1, or 0
    // for an empty line.
    static int firstLineFieldCount(QStringView text);
    static bool isSpreadsheetText(QStringView text);
};
