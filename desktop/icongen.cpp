// Draws the program's icon from the splash picture, for the hicolor icon
// theme: a scalable SVG and a 256-pixel PNG.
#include "tools/SplashPicture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTextStream>
#include <algorithm>

namespace {

const int iconSide = 256;

// The bounds of what the picture paints, found on a clear ground.
QRect paintedBounds()
{
    QImage probe(181, 180, QImage::Format_ARGB32);
    probe.fill(Qt::transparent);
    {
        QPainter p(&probe);
        p.setRenderHint(QPainter::Antialiasing);
        SplashPicture::paint(p);
    }
    QRect bounds;
    for (int y = 0; y < probe.height(); ++y) {
        for (int x = 0; x < probe.width(); ++x) {
            if (qAlpha(probe.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The square the icon shows: the figure centred, with a little room around it.
QRectF iconSquare()
{
    const QRectF bounds = paintedBounds();
    const qreal side = std::max(bounds.width(), bounds.height()) * 1.06;
    QRectF square(0, 0, side, side);
    square.moveCenter(bounds.center());
    return square;
}

void paintIcon(QPainter &p, const QRectF &square)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(iconSide / square.width(), iconSide / square.height());
    p.translate(-square.topLeft());
    SplashPicture::paint(p);
}

bool save(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray png(const QRectF &square)
{
    QImage image(iconSide, iconSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        paintIcon(p, square);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QByteArray svg(const QRectF &square)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(iconSide, iconSide));
    generator.setViewBox(QRect(0, 0, iconSide, iconSide));
    generator.setResolution(96); // so that its size reads as 256 pixels
    generator.setTitle(QStringLiteral("Tessaly"));
    generator.setDescription(
        QStringLiteral("A computer out for a walk with a briefcase and a pencil"));
    {
        QPainter p(&generator);
        paintIcon(p, square);
    }
    return buffer.data();
}

} // namespace

int main(int argc, char **argv)
{
    // A font of its own, so that the SVG names a real one; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: icongen ICON.svg ICON.png\n";
        return 2;
    }
    const QString svgPath = QString::fromLocal8Bit(argv[1]);
    const QString pngPath = QString::fromLocal8Bit(argv[2]);
    const QRectF square = iconSquare();
    const QByteArray svgBytes = svg(square);
    const QByteArray pngBytes = png(square);
    if (svgBytes.isEmpty() || !save(svgPath, svgBytes)) {
        err << "icongen: could not write " << svgPath << "\n";
        return 1;
    }
    if (pngBytes.isEmpty() || !save(pngPath, pngBytes)) {
        err << "icongen: could not write " << pngPath << "\n";
        return 1;
    }
    return 0;
}
