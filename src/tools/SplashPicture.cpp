/*
 * Composes the picture from small functions, each painting one part at fixed coordinates. paint()
 * calls them from back to front, since later parts cover earlier ones, and shifts them all 10
 * pixels right inside a save and restore pair. draw() supplies the white image and the
 * antialiasing; paint() fills no ground, so it also works on another surface. Parts may leave pen
 * and brush changed, so a new part must set what it needs itself.
 */
#include "SplashPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor ink(40, 40, 48);
const QColor casing(236, 228, 206);
const QColor casingShade(205, 196, 172);
const QColor screenGlass(52, 78, 110);
const QColor glow(150, 215, 235);
const QColor leather(140, 84, 44);
const QColor felt(45, 45, 55);
const QColor ribbon(190, 40, 40);
const QColor pencilWood(245, 196, 60);

void drawMotionLines(QPainter &p)
{
    p.setPen(QPen(QColor(170, 170, 180), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 62, 22, 62);
    p.drawLine(8, 74, 26, 74);
    p.drawLine(2, 86, 20, 86);
}

void drawShadow(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 222, 226));
    p.drawEllipse(QRectF(24, 157, 76, 10));
}

void drawLegs(QPainter &p)
{
    // One leg swings back, the other steps forward.
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath back;
    // Both legs start at y 134, the lower edge of the front casing (44 + 90), so they meet the
    // body without a gap.
    back.moveTo(62, 134);
    back.quadTo(56, 150, 44, 160);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(90, 134);
    front.quadTo(98, 148, 100, 160);
    p.drawPath(front);

    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Angles count in sixteenths of a degree, so 180 * 16 is a half turn and the chord keeps the
    // upper half of the ellipse. Its flat edge lies at y 161 (154 + 14 / 2); the rectangle from
    // 160 to 164 overlaps it to form the sole.
    p.drawChord(QRectF(30, 154, 22, 14), 0, 180 * 16);
    p.drawRect(QRectF(30, 160, 22, 4));
    p.drawChord(QRectF(94, 154, 24, 14), 0, 180 * 16);
    p.drawRect(QRectF(94, 160, 24, 4));
}

void drawBriefcase(QPainter &p)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(18, 108, 16, 12), 4, 4); // handle
    // The handle reaches down to y 120 and the case starts at 116, so painting the case second
    // hides the handle's lower end.
    p.setBrush(leather);
    p.drawRoundedRect(QRectF(6, 116, 40, 30), 3, 3);
    p.drawLine(QPointF(6, 126), QPointF(46, 126));
    p.setBrush(QColor(230, 190, 70));
    p.drawRect(QRectF(23, 123, 6, 6)); // clasp
}

void drawArms(QPainter &p)
{
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath left;
    left.moveTo(44, 92);
    left.quadTo(30, 100, 26, 112);
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(112, 92);
    right.quadTo(126, 90, 134, 78);
    p.drawPath(right);

    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    // This hand is centred on the end of its arm and on the briefcase handle (x 18 to 34), so the
    // arms must be painted after the briefcase.
    p.drawEllipse(QPointF(26, 112), 5, 5);
    p.drawEllipse(QPointF(135, 77), 5, 5);
}

void drawPencil(QPainter &p)
{
    p.save();
    // The origin moves to the right hand and the axes turn 35 degrees counter-clockwise, so the
    // pencil can be described upright: its tip is at y -48 and its eraser ends at 23.
    p.translate(136, 76);
    p.rotate(-35);
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(240, 150, 160));
    p.drawRoundedRect(QRectF(-6, 14, 12, 9), 2, 2); // eraser
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(QRectF(-6, 10, 12, 5)); // ferrule
    p.setBrush(pencilWood);
    p.drawRect(QRectF(-6, -34, 12, 44));
    QPolygonF tip({ QPointF(-6, -34), QPointF(6, -34), QPointF(0, -48) });
    p.setBrush(QColor(240, 215, 170));
    p.drawPolygon(tip);
    p.setBrush(ink);
    // At y -43 the cone reaches 6 * 5 / 14, about 2.1, to each side, so a lead of 2 stays inside
    // it.
    p.drawPolygon(QPolygonF({ QPointF(-2, -43), QPointF(2, -43), QPointF(0, -48) }));
    p.restore();
}

void drawBody(QPainter &p)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(casingShade);
    p.drawRoundedRect(QRectF(50, 48, 68, 88), 8, 8); // the side, seen in step
    p.setBrush(casing);
    p.drawRoundedRect(QRectF(42, 44, 70, 90), 8, 8);

    // The screen with its face.
    p.setBrush(QColor(200, 192, 170));
    p.drawRoundedRect(QRectF(50, 52, 54, 44), 5, 5);
    p.setBrush(screenGlass);
    p.drawRoundedRect(QRectF(54, 56, 46, 36), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(68, 70), 3.5, 4.5);
    p.drawEllipse(QPointF(86, 70), 3.5, 4.5);
    p.setPen(QPen(glow, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 200 degrees and sweeps 140 to end at 340, passing 270 at the bottom, which
    // makes a smile.
    p.drawArc(QRectF(66, 70, 22, 14), 200 * 16, 140 * 16);

    // The disk slot and a stripe of badge colour.
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(80, 112), QPointF(102, 112));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 160, 80));
    p.drawRect(QRectF(52, 108, 10, 3));
    p.setBrush(QColor(240, 190, 40));
    p.drawRect(QRectF(52, 111, 10, 3));
    p.setBrush(ribbon);
    p.drawRect(QRectF(52, 114, 10, 3));
}

void drawHat(QPainter &p)
{
    p.save();
    // Tipped a little, the way a walker wears it.
    p.translate(78, 40);
    p.rotate(-8);
    p.setPen(QPen(ink, 2));
    p.setBrush(felt);
    QPainterPath crown;
    crown.moveTo(-22, 0);
    // The control points at y -30 lift the curve to only three quarters of that, 22.5 above the
    // base.
    crown.cubicTo(-24, -30, 24, -30, 22, 0);
    crown.closeSubpath();
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(ribbon);
    p.drawRect(QRectF(-22, -7, 44, 6));
    p.setPen(QPen(ink, 2));
    p.setBrush(felt);
    // The brim spans y -4 to 6 and comes last, to cover the crown's base and the lower part of the
    // ribbon (-7 to -1).
    p.drawEllipse(QRectF(-38, -4, 76, 10)); // brim
    p.restore();
}

} // namespace

QImage SplashPicture::draw()
{
    QImage image(181, 180, QImage::Format_RGB16);
    // A new QImage holds uninitialised pixels, so it has to be filled before anything is painted.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

void SplashPicture::paint(QPainter &p)
{
    p.save();
    // The window shows the picture from 8 pixels left of its edge.
    p.translate(10, 0);
    drawMotionLines(p);
    drawShadow(p);
    drawLegs(p);
    drawBriefcase(p);
    drawBody(p);
    drawArms(p);
    drawPencil(p);
    drawHat(p);
    p.restore();
}
