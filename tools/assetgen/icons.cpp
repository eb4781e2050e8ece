/*
 * Paints the window icons with QPainter in a 32-unit square, using the path and fill helpers of
 * art.h and the ink colours. drawIconEye is the shared building block: drawEyeIcon calls it once
 * with a lid value, and drawHelpIcon calls it twice with the eyes open. drawSunIcon scales its own
 * 32-unit drawing to the requested size and leaves out the face when that size is below 20.
 */
#include "icons.h"

#include "art.h"

#include <cmath>

namespace assetgen {
namespace {

// Draws an eye of radii rx, ry about c, in this order: white ball, then pupil and catch-light
// clipped to the ball, then a body-coloured lid when lid is above 0, and last the outline. lid
// runs from 0 (open) to 1 (shut).
void drawIconEye(QPainter& p, QPointF c, double rx, double ry, double lid, double line)
{
    const QPainterPath ball = ellipsePath(c, rx, ry);
    fillOutlined(p, ball, ink::kEyeWhite, line);
    p.save();
    p.setClipPath(ball);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kPupil);
    // The pupil sits a little right of and below the centre; for rx 10 and ry 11 it is offset by
    // (1, 1.32).
    const QPointF pupil = c + QPointF(rx * 0.1, ry * 0.12);
    p.drawEllipse(pupil, rx * 0.58, ry * 0.62);
    p.setBrush(ink::kWhite);
    p.drawEllipse(pupil + QPointF(-rx * 0.2, -ry * 0.25), rx * 0.22, rx * 0.22);
    if (lid > 0) {
        // As on the pet: the lid meets the lower lid two thirds down.
        const double edge = c.y() - ry + 2 * ry * 0.75 * lid;
        const bool shut = lid >= 1;
        QPainterPath skin;
        // The lid shape overshoots the ball by one unit on every side, and the clip trims it back
        // to the ball.
        skin.moveTo(c.x() - rx - 1, c.y() - ry - 1);
        skin.lineTo(c.x() + rx + 1, c.y() - ry - 1);
        // A shut eye is covered by a plain rectangle, so no curved gap can show below the edge.
        if (shut) {
            skin.lineTo(c.x() + rx + 1, c.y() + ry + 1);
            skin.lineTo(c.x() - rx - 1, c.y() + ry + 1);
        } else {
            skin.lineTo(c.x() + rx + 1, edge - 1);
            // Moving the control point ry * 0.3 below the edge makes the lid's rim sag at its
            // middle.
            skin.quadTo(QPointF(c.x(), edge + ry * 0.3), QPointF(c.x() - rx - 1, edge - 1));
        }
        skin.closeSubpath();
        p.setBrush(ink::kBody);
        p.drawPath(skin);
        QPainterPath edgeLine;
        edgeLine.moveTo(c.x() - rx - 1, edge - 1);
        edgeLine.quadTo(QPointF(c.x(), edge + ry * 0.3), QPointF(c.x() + rx + 1, edge - 1));
        p.setPen(QPen(ink::kOutline, shut ? line * 1.3 : line, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edgeLine);
    }
    // The clip is dropped before the outline is stroked, so the stroke keeps its outer half beyond
    // the ball's edge.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, line));
    p.drawPath(ball);
}

} // namespace

void drawEyeIcon(QPainter& p, double lid)
{
    // An emerald patch of the pet's face with one big eye in it, a brow
    // ridge of highlight on top.
    fillOutlined(p, ellipsePath(QPointF(16, 16), 14.8, 14.8), ink::kBody, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kHighlight);
    p.drawEllipse(QPointF(11, 6.5), 5, 2);
    drawIconEye(p, QPointF(16, 17), 10, 11, lid, 1.6);
}

void drawHelpIcon(QPainter& p)
{
    // The grey ring is the annulus between radii 10.8 and 15.2. The inner disc is filled
    // separately in body colour so that both shapes get their own outline.
    QPainterPath ring = ellipsePath(QPointF(16, 16), 15.2, 15.2);
    ring = ring.subtracted(ellipsePath(QPointF(16, 16), 10.8, 10.8));
    fillOutlined(p, ring, QColor(0x9C, 0x9C, 0xA8), 1.2);
    fillOutlined(p, ellipsePath(QPointF(16, 16), 10.8, 10.8), ink::kBody, 1.2);
    // Two small open eyes sit 8 units apart about the centre.
    drawIconEye(p, QPointF(12, 16), 3.6, 5.2, 0, 1.0);
    drawIconEye(p, QPointF(20, 16), 3.6, 5.2, 0, 1.0);
}

void drawSunIcon(QPainter& p, double size)
{
    p.save();
    // Every coordinate below is in the 32-unit square; size 16 gives a factor of 0.5.
    p.scale(size / 32, size / 32);
    const QPointF c(16, 16);
    const bool small = size < 20;
    // Small suns get the thicker line so they stay visible. At size 16, 1.8 units draws 0.9
    // pixels, whereas 1.3 would draw 0.65.
    const double line = small ? 1.8 : 1.3;
    const QColor rim(0xB0, 0x5A, 0x10);
    QPainterPath rays;
    for (int i = 0; i < 8; ++i) {
        // There are eight rays, one every 45 degrees, offset by 22.5 degrees so that none lies
        // along an axis.
        const double a = i * M_PI / 4 + M_PI / 8;
        // Each ray's base spans 33.75 degrees at radius 9, which leaves an 11.25-degree gap to the
        // next ray. Each tip reaches radius 15.2.
        const double spread = M_PI / 8 * 0.75;
        QPainterPath ray;
        ray.moveTo(c + QPointF(std::cos(a - spread), std::sin(a - spread)) * 9);
        ray.lineTo(c + QPointF(std::cos(a), std::sin(a)) * 15.2);
        ray.lineTo(c + QPointF(std::cos(a + spread), std::sin(a + spread)) * 9);
        ray.closeSubpath();
        rays = rays.united(ray);
    }
    QPen pen(rim, line);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(ink::kFlameOrange);
    p.drawPath(rays);
    p.setBrush(ink::kStar);
    // The disc's radius matches the rays' base radius of 9, so it covers their inner ends.
    p.drawEllipse(c, small ? 9.5 : 9, small ? 9.5 : 9);
    if (!small) {
        // A friendly face.
        p.setPen(Qt::NoPen);
        p.setBrush(rim);
        p.drawEllipse(QPointF(13, 14.5), 1.2, 1.5);
        p.drawEllipse(QPointF(19, 14.5), 1.2, 1.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rim, 1.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath smile;
        smile.moveTo(12.5, 18.5);
        smile.quadTo(16, 21.5, 19.5, 18.5);
        p.drawPath(smile);
    }
    p.restore();
}

} // namespace assetgen
