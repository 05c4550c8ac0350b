#pragma once

// How a text file's bytes were coded, so that saving codes the text the
// same way. New files are UTF-8 without a byte-order mark, lines ending in
// CR LF.
struct TextFormat
{
    // UTF-16 only as read from a file that begins with its byte-order mark.
    enum class Encoding { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };
    enum class LineEnd { CrLf, Lf, Cr };

    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::CrLf;

    friend bool operator==(const TextFormat &, const TextFormat &) = default;
};
