#pragma once

#include <QImage>

class QPainter;

// The splash picture, drawn here rather than shipped as a file: a computer
// out for a walk in a bowler hat, a briefcase in one hand and a pencil in the
// other. 181 x 180 pixels, 16-bit colour.
class SplashPicture
{
public:
    static QImage draw();
    // The figure alone on a clear ground, in the picture's 181 x 180
    // coordinates, for the program's icon.
    static void paint(QPainter &p);
};
