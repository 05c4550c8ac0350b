/*
 * Decodes arbitrary bytes, requires the detected format to code them back without loss, then runs
 * the notice, Mac Roman and line end helpers and drops their results.
 */
#include "FuzzInput.h"

// Whatever the guess, the decoded text codes back to the very same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const TextCoding::Decoded decoded = TextCoding::decode(bytes);
    // Starts false, so the later check passes only if encode sets it.
    bool complete = false;
    FUZZ_CHECK(TextCoding::encode(decoded.text, decoded.format, &complete) == bytes);
    FUZZ_CHECK(complete);
    TextCoding::strayNotice(QStringLiteral("input"), decoded);
    TextCoding::decodeMacRoman(bytes);
    TextCoding::encodeMacRoman(decoded.text);
    for (const auto lineEnd :
         { TextFormat::LineEnd::CrLf, TextFormat::LineEnd::Lf, TextFormat::LineEnd::Cr })
        TextCoding::withLineEnd(decoded.text, lineEnd);
    return 0;
}
