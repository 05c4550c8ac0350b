/*
 * Builds fonts sized in pixels: one by family name with a sans-serif hint, one from the
 * application's own font.
 */
#include "DesignFont.h"

#include <QApplication>

QFont DesignFont::geneva(int size, bool bold)
{
    QFont font(QStringLiteral("Geneva"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QFont DesignFont::system(int size)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    return font;
}
