/*
 * Builds each font in two steps, family and weight first and size last, so the pixel and point
 * variants differ only in the flag that reaches sized().
 */
#include "DesignFont.h"

#include <QApplication>

namespace {

QFont sized(QFont font, int size, bool pixels)
{
    if (pixels)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
    return font;
}

// Geneva is rarely installed; the hint picks a sans-serif in its place.
QFont geneva(int size, bool bold, bool pixels)
{
    QFont font(QStringLiteral("Geneva"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return sized(font, size, pixels);
}

} // namespace

QFont DesignFont::geneva(int pixelSize, bool bold)
{
    // The leading :: picks the helper above; the bare name would find this two-argument member
    // first and not compile.
    return ::geneva(pixelSize, bold, true);
}

QFont DesignFont::system(int pixelSize)
{
    return sized(QApplication::font(), pixelSize, true);
}

QFont DesignFont::genevaPoints(int pointSize, bool bold)
{
    return ::geneva(pointSize, bold, false);
}

QFont DesignFont::systemPoints(int pointSize)
{
    return sized(QApplication::font(), pointSize, false);
}
