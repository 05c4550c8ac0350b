#pragma once

#include <QString>

#include <functional>

class EditFieldPlus;
class QFont;
class QTextCharFormat;

// The styled-text operations of a document's field on its selection. A style
// is reported for a selection when every character of it carries that style;
// an insertion point reports the style that typing would get.
class StyledSelection
{
public:
    enum Style { Bold, Italic, Underline };

    explicit StyledSelection(EditFieldPlus *field);

    bool has(Style style) const;
    bool hasAnyStyle() const;
    // The point size all of the selection shares, 0 when it is mixed.
    int size() const;

    // Whether a character of the selection or the one just after it is bold,
    // italic or underlined. Line ends carry no style.
    bool styledThroughNext() const;

    void setPlain();
    void toggle(Style style);
    void setSize(int points);
    void setFont(const QString &family);

private:
    using FontTest = std::function<bool(const QFont &)>;

    // Asks test about each run of characters from first up to end (widget
    // positions); false as soon as one run fails it.
    bool everyRun(int first, int end, const FontTest &test) const;
    bool everyCharacter(const FontTest &test) const;
    QFont resolved(const QTextCharFormat &format) const;
    void apply(const QTextCharFormat &change);

    EditFieldPlus *m_field;
};
