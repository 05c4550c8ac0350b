/*
 * Reads the fonts in a field's selection and changes them by merging partial formats. Queries walk
 * the document's fragments in everyRun() and hand each resolved font to a test, mostly by way of
 * everyCharacter(); changes all end in apply(). Nothing is cached, so each call works on the
 * field's cursor as it is then.
 */
#include "StyledSelection.h"

#include "kit/EditFieldPlus.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool hasStyle(const QFont &font, StyledSelection::Style style)
{
    switch (style) {
    case StyledSelection::Bold:
        return font.bold();
    case StyledSelection::Italic:
        return font.italic();
    case StyledSelection::Underline:
        return font.underline();
    }
    return false;
}

bool anyStyle(const QFont &font)
{
    return font.bold() || font.italic() || font.underline();
}

} // namespace

StyledSelection::StyledSelection(EditFieldPlus *field)
    : m_field(field)
{
}

QFont StyledSelection::resolved(const QTextCharFormat &format) const
{
    // A fragment's format holds only what was set on it; the document's default font fills in the
    // rest, such as the size of text that was never resized.
    return format.font().resolve(m_field->document()->defaultFont());
}

bool StyledSelection::everyRun(int first, int end, const FontTest &test) const
{
    // An empty range passes without calling the test, which is why everyCharacter() keeps its own
    // seen flag.
    if (first >= end)
        return true;
    const QTextDocument *doc = m_field->document();
    for (QTextBlock block = doc->findBlock(first); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position();
            // Skips fragments that only touch the range. For 5 up to 8, one covering 0 to 5 and
            // one starting at 8 are passed over, while one covering 3 to 6 is tested.
            if (from + fragment.length() <= first || from >= end)
                continue;
            if (!test(resolved(fragment.charFormat())))
                return false;
        }
    }
    return true;
}

bool StyledSelection::everyCharacter(const FontTest &test) const
{
    const QTextCursor cursor = m_field->textCursor();
    bool seen = false;
    const bool every = everyRun(
        cursor.selectionStart(), cursor.selectionEnd(), [&seen, &test](const QFont &font) {
            seen = true;
            return test(font);
        });
    // An insertion point, or a selection of line ends only, has no
    // characters of its own: the typing format speaks for it.
    return seen ? every : test(resolved(cursor.charFormat()));
}

bool StyledSelection::has(Style style) const
{
    return everyCharacter([style](const QFont &font) { return hasStyle(font, style); });
}

bool StyledSelection::hasAnyStyle() const
{
    // Each style has to cover the selection by itself: half bold and half italic gives false.
    return has(Bold) || has(Italic) || has(Underline);
}

int StyledSelection::size() const
{
    int shared = 0;
    const bool uniform = everyCharacter([&shared](const QFont &font) {
        // The first run sets the size and later ones must match it: 12, 12, 14 fails at the third
        // and gives 0.
        if (shared == 0)
            shared = font.pointSize();
        return font.pointSize() == shared;
    });
    return uniform ? shared : 0;
}

bool StyledSelection::styledThroughNext() const
{
    const QTextCursor cursor = m_field->textCursor();
    // Asks whether every run is plain and negates the answer. The extra position takes in the next
    // character, so an insertion point at 4 looks at 4 up to 5.
    return !everyRun(cursor.selectionStart(), cursor.selectionEnd() + 1, [](const QFont &font) {
        return !anyStyle(font);
    });
}

void StyledSelection::apply(const QTextCharFormat &change)
{
    // Merging leaves properties missing from the change as they were, so a new size keeps bold
    // text bold.
    m_field->mergeCurrentCharFormat(change);
}

void StyledSelection::setPlain()
{
    QTextCharFormat change;
    change.setFontWeight(QFont::Normal);
    change.setFontItalic(false);
    change.setFontUnderline(false);
    apply(change);
}

void StyledSelection::toggle(Style style)
{
    // A partly styled selection counts as off: the first toggle styles all of it, the next clears
    // it.
    const bool on = !has(style);
    QTextCharFormat change;
    switch (style) {
    case Bold:
        change.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Italic:
        change.setFontItalic(on);
        break;
    case Underline:
        change.setFontUnderline(on);
        break;
    }
    apply(change);
}

void StyledSelection::setSize(int points)
{
    QTextCharFormat change;
    change.setFontPointSize(points);
    apply(change);
}

void StyledSelection::setFont(const QString &family)
{
    QTextCharFormat change;
    change.setFontFamilies({ family });
    apply(change);
}
