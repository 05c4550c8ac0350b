#pragma once

#include <QFont>

// Fonts of the tool windows. Their layouts were drawn at 72 dots per inch,
// where a point is a pixel, so sizes are taken as pixels to keep every text
// inside its box on any screen.
class DesignFont
{
public:
    static QFont geneva(int size, bool bold = false);
    static QFont system(int size);
};
