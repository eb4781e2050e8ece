/*
 * Paints the front-facing pet from a FrontPose, layering its parts back to front so that each
 * later part covers the earlier ones. drawDragonFront calls the helpers in a fixed order: back
 * half of the star ring, tail, two mirrored wings, body, feet, optional teddy, arms, head, front
 * half of the star ring, then sleep Zs. Every helper uses fixed coordinates about the vertical
 * axis kMid; the paired helpers mirror through X(dx) = kMid - s*dx. Pose fields act as blends that
 * shift, scale or rotate those coordinates. Transforms and clips sit inside save/restore pairs,
 * but pens and brushes set by a helper stay set for the next one.
 */
#include "dragon_front.h"

#include "art.h"
#include "props.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kMid = 108; // the pet's vertical axis

} // namespace

// Rotates the whole wing about the shoulder by `lift` degrees, then builds membrane, bones, arm
// and claw in unrotated coordinates; restore undoes the rotation for the caller.
void drawWing(QPainter& p, double lift)
{
    const QPointF shoulder(94, 88), elbow(60, 40), tip(13, 27);
    const QPointF fingers[] = {{20, 68}, {40, 86}, {66, 98}};
    const QPointF root(92, 106);
    p.save();
    p.translate(shoulder);
    p.rotate(lift);
    p.translate(-shoulder);

    // Each scalloped edge bows towards the elbow by 28% of the distance from the segment midpoint.
    // From tip (13,27) to (20,68) the midpoint is (16.5,47.5); adding 0.28*(43.5,-7.5) gives a
    // control point near (28.7,45.4).
    auto scallop = [&](QPainterPath& path, QPointF from, QPointF to) {
        const QPointF mid = (from + to) / 2;
        path.quadTo(mid + (elbow - mid) * 0.28, to);
    };
    QPainterPath membrane;
    membrane.moveTo(shoulder);
    membrane.quadTo(QPointF(70, 58), elbow);
    membrane.quadTo(QPointF(36, 26), tip);
    scallop(membrane, tip, fingers[0]);
    scallop(membrane, fingers[0], fingers[1]);
    scallop(membrane, fingers[1], fingers[2]);
    // The last scallop ends at the root, and closeSubpath then runs back to the shoulder.
    scallop(membrane, fingers[2], root);
    membrane.closeSubpath();
    fillOutlined(p, membrane, ink::kMembrane);

    // Lighter panels near the arm read as the membrane's sheen.
    QPen bone(ink::kBone, 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(bone);
    p.setBrush(Qt::NoBrush);
    // The finger bones fan out from the elbow, each bowed 3 pixels to the left of the straight
    // line.
    for (const QPointF& f : fingers) {
        QPainterPath b;
        b.moveTo(elbow);
        b.quadTo((elbow + f) / 2 + QPointF(-3, 0), f);
        p.drawPath(b);
    }
    // The arm along the leading edge, thick, with a little amber thumb claw.
    QPainterPath arm = taper(shoulder, QPointF(74, 66), QPointF(66, 48), elbow, 7, 5);
    // united merges the two arm segments into one outline, so no inner stroke shows at the elbow.
    arm = arm.united(taper(elbow, QPointF(44, 30), QPointF(28, 26), tip, 5, 2.5));
    fillOutlined(p, arm, ink::kBone, 1.6);
    // The claw is drawn after the arm so it sits on top at the elbow.
    QPainterPath claw;
    claw.moveTo(elbow + QPointF(-2, -3));
    claw.quadTo(elbow + QPointF(-2, -10), elbow + QPointF(4, -12));
    claw.quadTo(elbow + QPointF(2, -6), elbow + QPointF(4, -2));
    claw.closeSubpath();
    fillOutlined(p, claw, ink::kAmber, 1.4);
    p.restore();
}

namespace {

void drawTail(QPainter& p)
{
    const QPainterPath tail =
        taper(QPointF(126, 130), QPointF(160, 142), QPointF(182, 128), QPointF(178, 104), 15, 5);
    fillOutlined(p, tail, ink::kBody);
    // Spade tip in the wings' violet.
    QPainterPath spade;
    // The spade is anchored on the tail's end point so the two join.
    const QPointF t(178, 104);
    spade.moveTo(t + QPointF(0, 4));
    spade.quadTo(t + QPointF(-10, 0), t + QPointF(-3, -13));
    spade.quadTo(t + QPointF(0, -9), t + QPointF(1, -15));
    spade.quadTo(t + QPointF(3, -9), t + QPointF(8, -11));
    spade.quadTo(t + QPointF(10, -1), t + QPointF(0, 4));
    fillOutlined(p, spade, ink::kMembrane);
}

// The body is a lower ellipse that swells by up to 4% with breath, united with a chest ellipse
// that rises 2 pixels at full `up`. Shading is clipped to the body. The belly clip is intersected
// with it, so the scale lines stay inside both shapes.
void drawBody(QPainter& p, const FrontPose& pose)
{
    const double swell = 1 + 0.04 * pose.breath;
    QPainterPath body = ellipsePath(QPointF(kMid, 113), 31 * swell, 28 * swell);
    body = body.united(ellipsePath(QPointF(kMid, 88 - 2 * pose.up), 21, 17));
    fillOutlined(p, body, ink::kBody);
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kShade);
    p.drawEllipse(QPointF(kMid, 82 - 3 * pose.up), 19, 5);
    p.setBrush(ink::kHighlight);
    p.drawEllipse(QPointF(86, 100), 4, 8);
    // Cream belly with its scales.
    const QPainterPath belly = ellipsePath(QPointF(kMid, 117), 20 * swell, 21 * swell);
    fillOutlined(p, belly, ink::kBelly, 1.6);
    p.setClipPath(belly, Qt::IntersectClip);
    p.setPen(QPen(ink::kBellyLine, 1.4));
    p.setBrush(Qt::NoBrush);
    // Four scale lines across the belly; each ends at y-2 with its control point at y+3, so it
    // dips towards the middle.
    for (double y : {106.0, 114.0, 122.0, 130.0}) {
        QPainterPath line;
        line.moveTo(kMid - 22, y - 2);
        line.quadTo(kMid, y + 3, kMid + 22, y - 2);
        p.drawPath(line);
    }
    // Restore drops both clips along with the clipped pen and brush.
    p.restore();
}

// A foot centred at x with three claws 6 pixels apart along its front edge.
void drawFoot(QPainter& p, double x)
{
    fillOutlined(p, ellipsePath(QPointF(x, 135), 13, 7), ink::kBody);
    for (int i = -1; i <= 1; ++i)
        fillOutlined(p, ellipsePath(QPointF(x + i * 6, 140.5), 2.6, 2.2), ink::kAmber, 1.3);
}

void drawArm(QPainter& p, bool left, const FrontPose& pose)
{
    // s mirrors the arm: the left arm sits at kMid - dx and the right at kMid + dx, so X(26) is 82
    // on the left and 134 on the right.
    const double s = left ? 1 : -1;
    auto X = [&](double dx) { return kMid - s * dx; };
    // Hugging the teddy, the arm reaches in to dx 6 instead of 16 and draws no claw.
    if (pose.teddy) {
        // Wrapped round the teddy.
        const QPainterPath arm = taper(QPointF(X(27), 98), QPointF(X(30), 112), QPointF(X(18), 118),
                                       QPointF(X(6), 116), 9, 7);
        fillOutlined(p, arm, ink::kBody);
        fillOutlined(p, ellipsePath(QPointF(X(5), 116), 4.5, 4), ink::kBody);
        return;
    }
    const QPainterPath arm = taper(QPointF(X(26), 98), QPointF(X(28), 108), QPointF(X(22), 113),
                                   QPointF(X(16), 114), 9, 7);
    fillOutlined(p, arm, ink::kBody);
    fillOutlined(p, ellipsePath(QPointF(X(15), 114), 4.5, 4), ink::kBody);
    fillOutlined(p, ellipsePath(QPointF(X(12), 116.5), 1.6, 1.4), ink::kAmber, 1.1);
}

void drawHorn(QPainter& p, bool left)
{
    const double s = left ? 1 : -1;
    auto X = [&](double dx) { return kMid - s * dx; };
    const QPainterPath horn =
        taper(QPointF(X(16), 26), QPointF(X(20), 14), QPointF(X(26), 8), QPointF(X(31), 4), 9, 2.2);
    fillOutlined(p, horn, ink::kAmber);
}

void drawEarFin(QPainter& p, bool left)
{
    const double s = left ? 1 : -1;
    auto X = [&](double dx) { return kMid - s * dx; };
    QPainterPath fin;
    fin.moveTo(X(36), 34);
    fin.quadTo(QPointF(X(48), 24), QPointF(X(58), 20));
    fin.quadTo(QPointF(X(54), 30), QPointF(X(58), 36));
    fin.quadTo(QPointF(X(50), 38), QPointF(X(54), 46));
    fin.quadTo(QPointF(X(44), 46), QPointF(X(38), 50));
    fin.closeSubpath();
    fillOutlined(p, fin, ink::kMembrane);
    p.setPen(QPen(ink::kBone, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(X(40), 40), QPointF(X(56), 22));
    p.drawLine(QPointF(X(40), 42), QPointF(X(55), 36));
}

void drawEye(QPainter& p, QPointF c, const FrontPose& pose, double gazeX, double gazeY)
{
    const double rx = 11, ry = 13;
    const QPainterPath ball = ellipsePath(c, rx, ry);
    switch (pose.eyes) {
    case EyeLook::Crossed: {
        fillOutlined(p, ball, ink::kEyeWhite);
        QPen pen(ink::kOutline, 3, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(c + QPointF(-6, -6), c + QPointF(6, 6));
        p.drawLine(c + QPointF(-6, 6), c + QPointF(6, -6));
        return;
    }
    case EyeLook::Sleeping: {
        fillOutlined(p, ball, ink::kBody);
        // The lash curve lies 78% of the way down the eye. With ry = 13 that is c.y - 13 + 20.28,
        // about c.y + 7.3.
        const double edge = c.y() - ry + 2 * ry * 0.78;
        QPainterPath lash;
        lash.moveTo(c.x() - rx + 1, edge - 2);
        lash.quadTo(QPointF(c.x(), edge + 4), QPointF(c.x() + rx - 1, edge - 2));
        p.setPen(QPen(ink::kOutline, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lash);
        return;
    }
    case EyeLook::Dizzy: {
        fillOutlined(p, ball, ink::kEyeWhite);
        QPainterPath spiral;
        // Sixty-one points: t runs 0..1 while the angle turns 4.2π, a little over two turns, and
        // the radii grow linearly to 8 and 9.5, giving a spiral out from the centre.
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            const double a = t * 4.2 * M_PI;
            const QPointF q = c + QPointF(std::cos(a) * 8 * t, std::sin(a) * 9.5 * t);
            if (i == 0)
                spiral.moveTo(q);
            else
                spiral.lineTo(q);
        }
        p.setPen(QPen(ink::kPupil, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(spiral);
        return;
    }
    case EyeLook::Open: break;
    }
    fillOutlined(p, ball, ink::kEyeWhite);
    p.save();
    // Clipping to the eyeball cuts the pupil and lid off at the outline when gaze pushes them to
    // the edge.
    p.setClipPath(ball);
    const QPointF pupil = c + QPointF(gazeX * 4.2, gazeY * 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kPupil);
    p.drawEllipse(pupil, 6.8, 8.2);
    p.setBrush(ink::kEyeWhite);
    p.drawEllipse(pupil + QPointF(-2.2, -3.2), 2.5, 2.5);
    p.drawEllipse(pupil + QPointF(2.4, 3.0), 1.1, 1.1);
    if (pose.lid > 0) {
        // The lid: skin coming down over the eye, its edge a soft curve;
        // shut, it meets the lower lid two thirds of the way down.
        const double edge = c.y() - ry + 2 * ry * 0.78 * pose.lid;
        const bool shut = pose.lid >= 1;
        QPainterPath lid;
        lid.moveTo(c.x() - rx - 2, c.y() - ry - 2);
        lid.lineTo(c.x() + rx + 2, c.y() - ry - 2);
        if (shut) {
            lid.lineTo(c.x() + rx + 2, c.y() + ry + 2);
            lid.lineTo(c.x() - rx - 2, c.y() + ry + 2);
        } else {
            lid.lineTo(c.x() + rx + 2, edge - 2);
            lid.quadTo(QPointF(c.x(), edge + 4), QPointF(c.x() - rx - 2, edge - 2));
        }
        lid.closeSubpath();
        p.setBrush(ink::kBody);
        p.drawPath(lid);
        QPainterPath edgeLine;
        edgeLine.moveTo(c.x() - rx - 2, edge - 2);
        edgeLine.quadTo(QPointF(c.x(), edge + 4), QPointF(c.x() + rx + 2, edge - 2));
        p.setPen(QPen(ink::kOutline, shut ? 2.6 : 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edgeLine);
    }
    // Restore lifts the clip; the outline is stroked afterwards, unclipped, so it covers the lid's
    // cut edges.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, kLine));
    p.drawPath(ball);
}

void drawFace(QPainter& p, const FrontPose& pose)
{
    // The face slides up as the head tips back.
    const double lift = -7 * pose.up;
    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kCheek);
    p.drawEllipse(QPointF(75, 61 + lift), 7, 4);
    p.drawEllipse(QPointF(141, 61 + lift), 7, 4);

    // Muzzle, nostrils, mouth.
    const double grow = pose.snout;
    // The muzzle slides down 3 pixels as the snout grows and moves with the face lift.
    const QPointF m(kMid, 67 + lift + 3 * grow);
    // The muzzle widens by up to 22% and deepens by up to 32% with snout, and flattens by up to
    // 12% with up. Snout 1 with up 0 gives radii 24.4 by 14.52.
    const double mrx = 20 * (1 + 0.22 * grow), mry = 11 * (1 + 0.32 * grow) * (1 - 0.12 * pose.up);
    fillOutlined(p, ellipsePath(m, mrx, mry), ink::kBelly);
    // The nostrils grow up to 1.9 times and spread 1.5 pixels outward per side as the snout grows.
    const double ns = 1 + 0.9 * grow;
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kOutline);
    p.drawEllipse(m + QPointF(-6 - 1.5 * grow, -4 - grow), 1.8 * ns, 1.3 * ns);
    p.drawEllipse(m + QPointF(6 + 1.5 * grow, -4 - grow), 1.8 * ns, 1.3 * ns);
    // Sniff lines appear only for a visibly non-zero snout; they start 4 pixels outside the muzzle
    // and lengthen with grow.
    if (grow > 0.01) {
        // Sniff lines beside the snout.
        p.setPen(QPen(ink::kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
        const double o = mrx + 4;
        for (double s : {-1.0, 1.0}) {
            p.drawLine(m + QPointF(s * o, -6), m + QPointF(s * (o + 5 * grow), -9));
            p.drawLine(m + QPointF(s * o, -1), m + QPointF(s * (o + 6 * grow), -1));
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, 1.8, Qt::SolidLine, Qt::RoundCap));
    // The mouth line sits 4 pixels below the muzzle centre and drops 2 more at full snout.
    const double my = m.y() + 4 + 2 * grow;
    switch (pose.mouth) {
    case Mouth::Smile: {
        QPainterPath smile;
        smile.moveTo(kMid - 10, my);
        smile.quadTo(QPointF(kMid, my + 6), QPointF(kMid + 10, my));
        p.drawPath(smile);
        // A small fang.
        QPainterPath fang;
        fang.moveTo(kMid + 3.5, my + 2.6);
        fang.lineTo(kMid + 5.5, my + 6.2);
        fang.lineTo(kMid + 7.2, my + 1.9);
        fang.closeSubpath();
        fillOutlined(p, fang, ink::kEyeWhite, 1.0);
        break;
    }
    case Mouth::Wavy: {
        QPainterPath tongue = ellipsePath(QPointF(kMid + 4, my + 4), 3.5, 4.5);
        fillOutlined(p, tongue, ink::kTongue, 1.4);
        QPainterPath wave;
        wave.moveTo(kMid - 10, my + 1);
        wave.quadTo(QPointF(kMid - 6, my - 3), QPointF(kMid - 2, my + 1));
        wave.quadTo(QPointF(kMid + 2, my + 4), QPointF(kMid + 6, my + 0.5));
        wave.quadTo(QPointF(kMid + 9, my - 2), QPointF(kMid + 11, my + 1));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink::kOutline, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wave);
        break;
    }
    case Mouth::Snore:
        // The snoring mouth is an open oval whose width and depth grow with breath.
        fillOutlined(p,
                     ellipsePath(QPointF(kMid, my + 1.5), 3 + pose.breath, 2 + 1.5 * pose.breath),
                     ink::kOutline.lighter(150), 1.6);
        break;
    }

    // Eyes. Sniffing crosses them towards the snout; tipping back lifts them.
    const double ey = 45 + lift;
    // Sniffing turns both pupils inward and down: with snout 1 and gazeX 0 the left eye gets +0.55
    // and the right -0.55. Full up lifts the gaze by 0.9.
    const double inX = 0.55 * grow, inY = 0.6 * grow;
    const double gy = pose.gazeY - 0.9 * pose.up + inY;
    drawEye(p, QPointF(92, ey), pose, pose.gazeX + inX, gy);
    drawEye(p, QPointF(124, ey), pose, pose.gazeX - inX, gy);

    // The bubble radius runs from 2.5 to 9 with breath, and its centre moves out as it grows so it
    // stays beside the nostril.
    if (pose.teddy && pose.eyes == EyeLook::Sleeping) {
        // A snore bubble from the nostril that swells with each breath.
        const double r = 2.5 + 6.5 * pose.breath;
        const QPointF b = m + QPointF(9 + r * 0.8, -4 + r * 0.2);
        QColor film(210, 236, 255);
        p.setPen(QPen(QColor(120, 160, 200), 1.3));
        p.setBrush(film);
        p.drawEllipse(b, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(ink::kWhite);
        p.drawEllipse(b + QPointF(-r * 0.35, -r * 0.35), r * 0.25, r * 0.25);
    }
}

// A hand-drawn "z": blue, outlined, `size` pixels tall.
void drawSleepZ(QPainter& p, QPointF c, double size)
{
    QPainterPath z;
    z.moveTo(c + QPointF(-size * 0.45, -size * 0.5));
    z.lineTo(c + QPointF(size * 0.45, -size * 0.5));
    z.lineTo(c + QPointF(-size * 0.45, size * 0.5));
    z.lineTo(c + QPointF(size * 0.45, size * 0.5));
    p.setBrush(Qt::NoBrush);
    // The z is stroked twice: first in outline colour 2.2 pixels wider, then in blue, leaving a
    // dark rim about 1.1 pixels wide on each side.
    p.setPen(QPen(ink::kOutline, size * 0.28 + 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(z);
    p.setPen(
        QPen(QColor(0x3A, 0x6E, 0xE8), size * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(z);
}

void drawHead(QPainter& p, const FrontPose& pose)
{
    // Horns and ear fins go first so the head shape covers their roots.
    for (bool left : {true, false}) {
        drawHorn(p, left);
        drawEarFin(p, left);
    }
    // A small crest between the horns.
    for (int i = -1; i <= 1; ++i) {
        QPainterPath spike;
        // The middle crest spike stands 3 pixels higher than the two beside it.
        const double x = kMid + i * 8, y = i == 0 ? 13 : 16;
        spike.moveTo(x - 5, y + 8);
        spike.quadTo(QPointF(x - 2, y), QPointF(x, y - 1));
        spike.quadTo(QPointF(x + 2, y), QPointF(x + 5, y + 8));
        spike.closeSubpath();
        fillOutlined(p, spike, ink::kShade);
    }
    QPainterPath head = ellipsePath(QPointF(kMid, 47), 41, 30);
    // Two cheek lobes widen the lower face; the highlight and the face are drawn after the fill so
    // they sit on top.
    head = head.united(ellipsePath(QPointF(77, 58), 13, 12));
    head = head.united(ellipsePath(QPointF(139, 58), 13, 12));
    fillOutlined(p, head, ink::kBody);
    p.save();
    p.setClipPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kHighlight);
    drawTiltedEllipse(p, QPointF(84, 27), -28, 10, 4.2);
    p.restore();
    drawFace(p, pose);
}

} // namespace

void drawDragonFront(QPainter& p, const FrontPose& pose)
{
    // Drooping wings swing outwards about the shoulder: never so far that
    // their tips leave the frame.
    const double wingLift = 9 * pose.up - 16 * pose.droop - 6 * (pose.teddy ? 1 : 0);
    p.save();
    // starStep -1 means no stars. The ring is split so its back half is drawn behind the pet and
    // its front half over the head.
    if (pose.starStep >= 0)
        drawStarRing(p, QPointF(kMid, 15), pose.starStep, StarHalf::Back);
    drawTail(p);
    drawWing(p, wingLift);
    p.save();
    // Translating by 2*kMid and flipping x maps x to 216 - x, mirroring the wing about the pet's
    // axis.
    p.translate(2 * kMid, 0);
    p.scale(-1, 1);
    drawWing(p, wingLift);
    p.restore();
    drawBody(p, pose);
    drawFoot(p, 90);
    drawFoot(p, 126);
    if (pose.teddy)
        drawTeddy(p, QPointF(kMid, 111 - 1.5 * pose.breath), 0.92);
    drawArm(p, true, pose);
    drawArm(p, false, pose);

    // The head: rolls with `lean` about the neck, rises as the pet rears.
    p.save();
    const QPointF neck(kMid, 84);
    p.translate(neck);
    // The head turns 8° per unit of lean plus 6° per unit of droop and shrinks 4% at full up, all
    // about the neck point (108, 84).
    p.rotate(8 * pose.lean + 6 * pose.droop);
    const double headScale = 1 - 0.04 * pose.up;
    p.scale(headScale, headScale);
    p.translate(-neck);
    // Applied after the neck transform, this shift raises the head 5 pixels at full up, lowers it
    // 4 at full droop and raises it 1.5 with breath.
    p.translate(0, -5 * pose.up + 4 * pose.droop - 1.5 * pose.breath);
    drawHead(p, pose);
    p.restore();

    if (pose.starStep >= 0)
        drawStarRing(p, QPointF(kMid, 15), pose.starStep, StarHalf::Front);
    // The Zs depend only on the eyes being Sleeping, not on the teddy; each rises 2 to 3 pixels
    // and grows 1 pixel with breath.
    if (pose.eyes == EyeLook::Sleeping) {
        // Zs drifting up from the sleeper, rising and growing with each breath.
        const double b = pose.breath;
        drawSleepZ(p, QPointF(150, 33 - 2 * b), 5 + b);
        drawSleepZ(p, QPointF(163, 22 - 3 * b), 7 + b);
        drawSleepZ(p, QPointF(178, 11 - 3 * b), 9 + b);
    }
    p.restore();
}

} // namespace assetgen
