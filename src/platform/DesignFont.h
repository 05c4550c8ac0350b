#pragma once

#include <QFont>

// The design's fonts, in one place. The tool windows' layouts were drawn at 72
// dots per inch, where a point is a pixel, so their sizes are taken as pixels
// to keep every text inside its box on any screen; the text windows keep
// point sizes, which follow the screen's resolution.
class DesignFont
{
public:
    static QFont geneva(int pixelSize, bool bold = false);
    static QFont system(int pixelSize);

    static QFont genevaPoints(int pointSize, bool bold = false);
    static QFont systemPoints(int pointSize);
};
