#include "DesignFont.h"

#include <QApplication>

namespace {

// Geneva is rarely installed; the hint picks a sans-serif in its place.
QFont genevaFamily(bool bold)
{
    QFont font(QStringLiteral("Geneva"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

} // namespace

QFont DesignFont::geneva(int pixelSize, bool bold)
{
    QFont font = genevaFamily(bold);
    font.setPixelSize(pixelSize);
    return font;
}

QFont DesignFont::system(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

QFont DesignFont::genevaPoints(int pointSize, bool bold)
{
    QFont font = genevaFamily(bold);
    font.setPointSize(pointSize);
    return font;
}

QFont DesignFont::systemPoints(int pointSize)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    return font;
}
