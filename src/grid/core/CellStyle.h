#pragma once

#include <QString>
#include <array>

// A cell's style record: font name, size, bold, underline and italic, as
// five comma-separated fields. An empty field defers to the grid's default.
class CellStyle
{
public:
    enum Field { Font, Size, Bold, Underline, Italic };
    static constexpr int fieldCount = 5;

    explicit CellStyle(const QString &record = QString());

    // Fields are taken by position; one past the last comma reads as empty.
    QString field(Field which) const { return m_fields.at(which); }
    void setField(Field which, const QString &text) { m_fields[which] = text; }
    // Always all five fields, even when they are all empty.
    QString record() const;

    // Whether text is a record as the program writes one: empty, or five
    // fields with an empty or whole-number size and empty, 0 or 1 flags.
    static bool isRecord(QStringView text);

    static QString flagText(bool on);
    static bool readFlag(const QString &text, bool fallback);
    static int readSize(const QString &text, int fallback);

private:
    std::array<QString, fieldCount> m_fields;
};
