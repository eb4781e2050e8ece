/*
 * Draws the props beside the pet with QPainter, each in its own fixed coordinates: the bar legends
 * on a 100 by 100 design scaled to the size asked for, the scenery in the picture sizes the header
 * gives, and the teddy, stars and egg about a point the caller passes. Most shapes follow one
 * pattern: build a QPainterPath, fill and outline it with fillOutlined, then clip to the path and
 * paint shading inside it. Where a function translates, rotates or scales the painter, it wraps
 * that in save and restore so the caller's transform comes back unchanged.
 */
#include "props.h"

#include "art.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace assetgen {
namespace {

// Traces an ellipse whose radius swells and shrinks `waves` times round it: each radius is
// multiplied by 1 + depth * sin(waves * t + phase), so with depth 0.06 a radius of 60 runs between
// 56.4 and 63.6. Because `waves` is whole, the last of the 181 points lands on the first, so
// closing the subpath adds no visible step.
QPainterPath wobblyEllipse(QPointF c, double rx, double ry, int waves, double depth, double phase)
{
    QPainterPath path;
    constexpr int kSteps = 180;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = 2 * M_PI * i / kSteps;
        const double k = 1 + depth * std::sin(waves * t + phase);
        const QPointF q(c.x() + rx * k * std::cos(t), c.y() + ry * k * std::sin(t));
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

// Each entry is {x, y, radius}. The circles are merged with united, so the outline stroked later
// follows only the outer edge of the whole blob instead of ringing every circle.
QPainterPath circles(std::initializer_list<std::array<double, 3>> list)
{
    QPainterPath path;
    for (const auto& c : list)
        path = path.united(ellipsePath(QPointF(c[0], c[1]), c[2], c[2]));
    return path;
}

} // namespace

void drawTeddy(QPainter& p, QPointF centre, double scale)
{
    // The outline width is divided by `scale` because the painter is scaled just below; after
    // scaling it comes out kLine pixels wide whatever the teddy's size.
    const double line = kLine / scale;
    p.save();
    p.translate(centre);
    p.scale(scale, scale);
    // Legs, arms, body, ears, head: back to front.
    for (double s : {-1.0, 1.0}) {
        // Feet at x = ±10, each with a lighter pad one unit further out and lower.
        fillOutlined(p, ellipsePath(QPointF(s * 10, 21), 8, 6.5), ink::kTeddy, line);
        p.setPen(Qt::NoPen);
        p.setBrush(ink::kTeddyLight);
        p.drawEllipse(QPointF(s * 11, 22), 4, 3.5);
    }
    fillOutlined(p, ellipsePath(QPointF(0, 8), 15, 15), ink::kTeddy, line);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kTeddyLight);
    p.drawEllipse(QPointF(0, 10), 8.5, 9);
    for (double s : {-1.0, 1.0}) {
        // Save and restore keep each arm's translate and rotate from piling onto the next; the
        // arms sit at the body's sides (±15, 5) and turn 25 degrees in opposite directions through
        // `s`.
        p.save();
        p.translate(s * 15, 5);
        p.rotate(s * -25);
        fillOutlined(p, ellipsePath(QPointF(0, 0), 5.5, 9), ink::kTeddy, line);
        p.restore();
    }
    for (double s : {-1.0, 1.0}) {
        fillOutlined(p, ellipsePath(QPointF(s * 11, -22), 5.5, 5.5), ink::kTeddy, line);
        p.setPen(Qt::NoPen);
        p.setBrush(ink::kTeddyLight);
        p.drawEllipse(QPointF(s * 11, -22), 2.8, 2.8);
    }
    // The head is drawn after the ears, so only their outer parts show above it.
    fillOutlined(p, ellipsePath(QPointF(0, -11), 14, 12.5), ink::kTeddy, line);
    // The muzzle gets a thinner outline than the rest.
    fillOutlined(p, ellipsePath(QPointF(0, -6.5), 6.5, 5), ink::kTeddyLight, line * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kOutline);
    // Nose first, then the two eyes.
    p.drawEllipse(QPointF(0, -8.5), 2.4, 1.7);
    p.drawEllipse(QPointF(-5.5, -14), 1.8, 2.1);
    p.drawEllipse(QPointF(5.5, -14), 1.8, 2.1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, line * 0.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    mouth.moveTo(-2.5, -5);
    mouth.quadTo(0, -3, 2.5, -5);
    p.drawPath(mouth);
    p.restore();
}

// Each star sits at angle a on a circle of radius 50 squashed to 9 vertically, so sin(a) tells how
// near the viewer it is. One step turns the ring 24 degrees, a third of the 72-degree gap, so
// after three steps every star stands where its neighbour stood. Example: step 0, i = 0 gives a =
// 10 degrees, depth about 0.17, a front star about 49 pixels right of centre, 1.6 lower, radius
// about 6.8.
void drawStarRing(QPainter& p, QPointF centre, int step, StarHalf half)
{
    constexpr int kStars = 5;
    constexpr double kGap = 360.0 / kStars;
    for (int i = 0; i < kStars; ++i) {
        const double a = (step * kGap / 3 + i * kGap + 10) * M_PI / 180;
        const double depth = std::sin(a); // > 0: in front of the head
        // Each call draws only the stars of one half; a star at depth exactly 0 counts as back.
        if ((depth > 0) != (half == StarHalf::Front))
            continue;
        const QPointF q(centre.x() + 50 * std::cos(a), centre.y() + 9 * depth);
        // The radius runs from 5 at the back to 8 at the front.
        const double r = 6.5 + 1.5 * depth;
        // Each star's own turn is 0.6 of its ring angle in degrees, so the stars spin as the ring
        // turns.
        fillOutlined(p, starPath(q, r, a * 180 / M_PI * 0.6), ink::kStar, 1.6);
    }
}

void drawEgg(QPainter& p, QPointF foot, double tilt)
{
    const double rx = 37, ry = 50;
    // Shadow on the ground, shifting a little as the egg rocks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE6, 0xE6, 0xEC));
    // The shadow is drawn before the save and rotation, so it stays flat on the ground.
    p.drawEllipse(QPointF(foot.x() + tilt * 0.5, foot.y() + 1), 34, 5);

    p.save();
    // Rock about the middle of the round foot, so the shell rolls on it.
    const QPointF pivot = foot - QPointF(0, rx);
    // Translate, rotate, translate back turns the drawing about `pivot` instead of the origin.
    p.translate(pivot);
    p.rotate(tilt);
    p.translate(-pivot);
    QPainterPath egg;
    constexpr int kSteps = 120;
    // The outline is a 37 by 50 ellipse round c with x stretched by 1 + 0.12 sin t; in screen
    // coordinates sin t is positive below the middle, so the egg is up to 12% wider there and as
    // much narrower above. c sits ry above `foot`, so the bottom point (t = π/2) falls exactly on
    // `foot`.
    const QPointF c = foot - QPointF(0, ry);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = 2 * M_PI * i / kSteps;
        const double s = std::sin(t);
        const QPointF q(c.x() + rx * std::cos(t) * (1 + 0.12 * s), c.y() + ry * s);
        if (i == 0)
            egg.moveTo(q);
        else
            egg.lineTo(q);
    }
    egg.closeSubpath();
    fillOutlined(p, egg, ink::kEgg);
    p.save();
    // Inside the shell, a shade ellipse offset right and down is mostly covered again by an
    // egg-coloured one offset left and up, leaving a shaded crescent on the lower right; spots
    // near the edge are cut by the clip.
    p.setClipPath(egg);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kEggShade);
    p.drawEllipse(c + QPointF(16, 14), 30, 44);
    p.setBrush(ink::kEgg);
    p.drawEllipse(c + QPointF(-4, -4), 34, 48);
    struct Spot {
        double x, y, rx, ry, angle;
    };
    const Spot spots[] = {{-1, -22, 7, 5, -20}, {12, -36, 5, 4, 10}, {18, -12, 8, 6, 30},
                          {-22, -2, 6, 8, 0},   {0, 4, 9, 7, -15},   {22, 20, 6, 5, 20},
                          {-12, 26, 7, 6, 35},  {8, 36, 5, 4, 0},    {-28, 20, 4, 5, 0},
                          {-2, -46, 4, 3, 0}};
    p.setBrush(ink::kSpot);
    for (const Spot& s : spots)
        drawTiltedEllipse(p, c + QPointF(s.x, s.y), s.angle, s.rx, s.ry);
    p.setBrush(ink::kWhite);
    drawTiltedEllipse(p, c + QPointF(-17, -26), -25, 6, 11);
    p.restore();
    p.setBrush(Qt::NoBrush);
    // The outline is stroked again after the clip is dropped, because the shading may have painted
    // over the inner half of the first stroke.
    p.setPen(QPen(ink::kOutline, kLine));
    p.drawPath(egg);
    p.restore();
}

// Drawn in the fixed coordinates of the 216 by 144 picture: a flat green ground ellipse, a rock
// outline of six curves, a darker wedge clipped to the rock for its lower right, a pale streak of
// light, two cracks, and two pebbles drawn last so they sit over the rock's edge.
void drawRock(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QPointF(112, 128), 86, 12);
    QPainterPath rock;
    rock.moveTo(30, 122);
    rock.cubicTo(18, 90, 40, 50, 70, 38);
    rock.cubicTo(92, 16, 130, 14, 150, 30);
    rock.cubicTo(176, 42, 196, 76, 190, 104);
    rock.cubicTo(188, 122, 170, 132, 140, 133);
    rock.lineTo(64, 134);
    rock.cubicTo(46, 134, 34, 130, 30, 122);
    rock.closeSubpath();
    fillOutlined(p, rock, QColor(0x9C, 0x9C, 0xA8), 3);
    p.save();
    p.setClipPath(rock);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x74, 0x74, 0x82));
    QPainterPath shade;
    shade.moveTo(200, 40);
    shade.cubicTo(170, 80, 150, 110, 60, 140);
    shade.lineTo(200, 150);
    shade.closeSubpath();
    p.drawPath(shade);
    p.setBrush(QColor(0xC8, 0xC8, 0xD2));
    drawTiltedEllipse(p, QPointF(82, 58), -30, 22, 10);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath crack;
    crack.moveTo(126, 30);
    crack.lineTo(120, 50);
    crack.lineTo(130, 62);
    crack.lineTo(124, 78);
    p.drawPath(crack);
    QPainterPath crack2;
    crack2.moveTo(60, 104);
    crack2.lineTo(76, 98);
    crack2.lineTo(84, 108);
    p.drawPath(crack2);
    fillOutlined(p, ellipsePath(QPointF(196, 128), 9, 6), QColor(0x9C, 0x9C, 0xA8), 2.4);
    fillOutlined(p, ellipsePath(QPointF(22, 132), 6, 4), QColor(0x74, 0x74, 0x82), 2.4);
}

namespace {

// `base` is where the trunk meets the ground and `s` the tree's size; the line width is divided by
// `s` so outlines stay 2.6 pixels wide after scaling. The crown is six merged circles, shaded
// inside by a dark ellipse low on the right and lit by three small light ovals.
void drawTree(QPainter& p, QPointF base, double s)
{
    p.save();
    p.translate(base);
    p.scale(s, s);
    const double line = 2.6 / s;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 190, 0));
    p.drawEllipse(QPointF(0, 0), 30, 6);
    QPainterPath trunk;
    trunk.moveTo(-8, 2);
    trunk.quadTo(-5, -20, -7, -44);
    trunk.lineTo(7, -44);
    trunk.quadTo(5, -20, 9, 2);
    trunk.closeSubpath();
    fillOutlined(p, trunk, QColor(0x8A, 0x58, 0x30), line);
    const QPainterPath crown = circles(
        {{0, -74, 26}, {-22, -56, 18}, {22, -56, 18}, {-12, -92, 16}, {14, -90, 17}, {0, -52, 18}});
    fillOutlined(p, crown, QColor(0x1E, 0x8C, 0x3C), line);
    p.save();
    p.setClipPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x16, 0x6C, 0x2E));
    p.drawEllipse(QPointF(14, -44), 34, 16);
    p.setBrush(QColor(0x3C, 0xB4, 0x58));
    p.drawEllipse(QPointF(-12, -94), 9, 6);
    p.drawEllipse(QPointF(-26, -62), 6, 5);
    p.drawEllipse(QPointF(6, -78), 7, 5);
    p.restore();
    p.restore();
}

} // namespace

// The largest tree stands lowest and is drawn last, so it covers the two behind it where they
// overlap.
void drawGrove(QPainter& p)
{
    drawTree(p, QPointF(52, 112), 0.95);
    drawTree(p, QPointF(166, 110), 0.9);
    drawTree(p, QPointF(108, 136), 1.15);
}

// Coordinates fit the 92 by 70 picture with the head on the left; `green` picks the green palette,
// otherwise a white one.
void drawBird(QPainter& p, bool green)
{
    const QColor body = green ? QColor(0x4C, 0xC2, 0x4C) : QColor(0xFF, 0xFF, 0xFF);
    const QColor belly = green ? QColor(0xC6, 0xF2, 0x9C) : QColor(0xEE, 0xF2, 0xF6);
    const QColor wing = green ? QColor(0x2E, 0x8C, 0x3A) : QColor(0xD4, 0xDC, 0xE8);
    const QColor beak = ink::kFlameOrange;
    // Tail, far wing, body, head, near wing: back to front.
    QPainterPath tail;
    tail.moveTo(66, 40);
    tail.lineTo(88, 30);
    tail.quadTo(84, 40, 89, 50);
    tail.closeSubpath();
    fillOutlined(p, tail, wing);
    QPainterPath farWing;
    farWing.moveTo(40, 32);
    farWing.quadTo(38, 12, 50, 4);
    farWing.quadTo(58, 18, 56, 32);
    farWing.closeSubpath();
    fillOutlined(p, farWing, wing);
    // Body and head are merged so they share one outline with no seam at the neck.
    const QPainterPath torso =
        ellipsePath(QPointF(50, 42), 23, 15).united(ellipsePath(QPointF(27, 33), 13, 13));
    fillOutlined(p, torso, body);
    p.save();
    p.setClipPath(torso);
    p.setPen(Qt::NoPen);
    p.setBrush(belly);
    p.drawEllipse(QPointF(44, 54), 22, 10);
    p.restore();
    // The bill is drawn after the torso, so it covers the head's outline where the two meet.
    QPainterPath bill;
    bill.moveTo(16, 29);
    bill.quadTo(6, 31, 3, 36);
    bill.quadTo(9, 38, 17, 37);
    bill.closeSubpath();
    fillOutlined(p, bill, beak);
    fillOutlined(p, ellipsePath(QPointF(24, 29), 4.6, 5.2), ink::kEyeWhite, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kPupil);
    p.drawEllipse(QPointF(22.8, 29.6), 2.6, 3.2);
    p.setBrush(ink::kWhite);
    p.drawEllipse(QPointF(22, 28.4), 0.9, 0.9);
    p.setBrush(ink::kCheek);
    p.drawEllipse(QPointF(30, 37), 3.2, 2);
    QPainterPath nearWing;
    nearWing.moveTo(44, 38);
    nearWing.quadTo(52, 14, 70, 6);
    nearWing.quadTo(76, 12, 72, 20);
    nearWing.quadTo(78, 22, 72, 30);
    nearWing.quadTo(70, 40, 58, 44);
    nearWing.closeSubpath();
    fillOutlined(p, nearWing, wing);
    // The two legs are short round-capped strokes under the belly, drawn last.
    p.setPen(QPen(ink::kOutline, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(36, 55), QPointF(34, 62));
    p.drawLine(QPointF(46, 56), QPointF(45, 63));
}

// The cloud is filled and outlined, then a pale band is painted inside the clip along its bottom,
// and the outline is stroked again without fill because that band covered the inner half of the
// first one.
void drawCloud(QPainter& p)
{
    const QPainterPath cloud = circles({{26, 42, 15},
                                        {46, 30, 19},
                                        {68, 34, 16},
                                        {80, 46, 12},
                                        {16, 50, 10},
                                        {50, 48, 16},
                                        {34, 50, 13},
                                        {66, 50, 12}});
    p.setBrush(ink::kWhite);
    p.setPen(QPen(QColor(0x8C, 0xB4, 0xD6), 2.4));
    p.drawPath(cloud);
    p.save();
    p.setClipPath(cloud);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE2, 0xF0, 0xFA));
    p.drawEllipse(QPointF(50, 66), 46, 12);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8C, 0xB4, 0xD6), 2.4));
    p.drawPath(cloud);
}

// Three wobbly layers, red to yellow, shrink toward the centre, each with its own wave count and
// phase so their bumps do not line up, and a pale oval makes the core. The outer layer reaches at
// most 60 × 1.06 = 63.6 by 28 × 1.06 = 29.7 from the centre, inside the 67 by 33.5 half-size of
// the picture.
void drawFlame(QPainter& p)
{
    const QPointF c(67, 33.5);
    const QColor rim(0xB0, 0x22, 0x18);
    p.setPen(QPen(rim, 1.6));
    p.setBrush(ink::kFlameRed);
    p.drawPath(wobblyEllipse(c, 60, 28, 11, 0.06, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kFlameOrange);
    p.drawPath(wobblyEllipse(c, 44, 20, 9, 0.07, 1));
    p.setBrush(ink::kFlameYellow);
    p.drawPath(wobblyEllipse(c, 27, 12, 7, 0.08, 2));
    p.setBrush(QColor(0xFF, 0xF8, 0xD0));
    p.drawEllipse(c, 11, 5);
}

// Drawn on a 100 by 100 design scaled by size / 100; the outline width of 5 is in design units
// too, so at size 20 it comes out one pixel wide.
void drawDuck(QPainter& p, double size)
{
    p.save();
    p.scale(size / 100, size / 100);
    const double line = 5;
    const QColor yellow(0xFF, 0xD2, 0x30);
    QPainterPath body;
    body.moveTo(20, 62);
    body.cubicTo(20, 90, 80, 94, 90, 66);
    body.cubicTo(94, 56, 96, 44, 92, 38);
    body.cubicTo(84, 48, 74, 50, 62, 48);
    body.cubicTo(44, 46, 24, 48, 20, 62);
    body.closeSubpath();
    fillOutlined(p, body, yellow, line);
    QPainterPath bill;
    bill.moveTo(24, 36);
    bill.quadTo(8, 36, 4, 44);
    bill.quadTo(14, 50, 28, 44);
    bill.closeSubpath();
    fillOutlined(p, bill, ink::kFlameOrange, line);
    fillOutlined(p, ellipsePath(QPointF(38, 32), 17, 17), yellow, line);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kPupil);
    p.drawEllipse(QPointF(34, 28), 4.5, 5.5);
    p.setBrush(ink::kWhite);
    p.drawEllipse(QPointF(33, 26), 1.6, 1.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, line * 0.8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath wing;
    wing.moveTo(50, 62);
    wing.quadTo(62, 76, 76, 62);
    p.drawPath(wing);
    p.restore();
}

// The Z is one closed ten-point outline. The pen is kept so the outline can be stroked again over
// the light strip clipped along the top bar, which would otherwise cover its inner half.
void drawLetterZ(QPainter& p, double size)
{
    p.save();
    p.scale(size / 100, size / 100);
    QPainterPath z;
    z.moveTo(16, 12);
    z.lineTo(86, 12);
    z.lineTo(86, 28);
    z.lineTo(40, 72);
    z.lineTo(86, 72);
    z.lineTo(86, 88);
    z.lineTo(14, 88);
    z.lineTo(14, 72);
    z.lineTo(60, 28);
    z.lineTo(16, 28);
    z.closeSubpath();
    QPen pen(ink::kOutline, 5);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(QColor(0x3A, 0x6E, 0xE8));
    p.drawPath(z);
    p.save();
    p.setClipPath(z);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x86, 0xAE, 0xFF));
    p.drawRect(QRectF(16, 14, 70, 6));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    p.drawPath(z);
    p.restore();
}

// Two rounded bars merged into one shape, so the crossing has no inner outline; the two pale
// strips on the upper and left arms are its highlights.
void drawRedCross(QPainter& p, double size)
{
    p.save();
    p.scale(size / 100, size / 100);
    QPainterPath cross;
    cross.addRoundedRect(QRectF(34, 8, 32, 84), 6, 6);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(8, 34, 84, 32), 6, 6);
    cross = cross.united(bar);
    fillOutlined(p, cross, ink::kFlameRed, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF6, 0x8C, 0x80));
    p.drawRoundedRect(QRectF(40, 14, 8, 22), 3, 3);
    p.drawRoundedRect(QRectF(14, 40, 20, 7), 3, 3);
    p.restore();
}

// A yellow disc with two tall pupils, two cheeks and a thick round-capped smile, all on the 100 by
// 100 design.
void drawSmiley(QPainter& p, double size)
{
    p.save();
    p.scale(size / 100, size / 100);
    fillOutlined(p, ellipsePath(QPointF(50, 50), 43, 43), QColor(0xFF, 0xD8, 0x4A), 5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kPupil);
    p.drawEllipse(QPointF(35, 38), 6, 9);
    p.drawEllipse(QPointF(65, 38), 6, 9);
    p.setBrush(ink::kCheek);
    p.drawEllipse(QPointF(24, 58), 7, 4.5);
    p.drawEllipse(QPointF(76, 58), 7, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, 5.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath smile;
    smile.moveTo(30, 62);
    smile.quadTo(50, 82, 70, 62);
    p.drawPath(smile);
    p.restore();
}

} // namespace assetgen
