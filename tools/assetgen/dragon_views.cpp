/*
 * Paints the pet from behind and from the side, and a wind-up toy version of it, each back to
 * front with the shared art helpers and fixed coordinates. drawDragonBack reuses the front view's
 * drawWing, mirrored about x = 108. drawDragonSide uses drawSideWing twice, a paler far wing at
 * 85% scale behind the body and the near wing last, so the two wings bracket the body. spikePath
 * builds one spike at the origin and moves it into place by a transform; the side view and the toy
 * use it for their back spikes.
 */
#include "dragon_views.h"

#include "art.h"
#include "dragon_front.h"

#include <cmath>

namespace assetgen {
namespace {

// The spike is built with its base on the x axis from -width/2 to width/2 and its point at (0,
// -height). It is then rotated by `angle` degrees, clockwise on screen with y pointing down, and
// moved to `base`; angle 0 points straight up.
QPainterPath spikePath(QPointF base, double width, double height, double angle)
{
    QPainterPath spike;
    spike.moveTo(-width / 2, 0);
    spike.quadTo(-width / 6, -height * 0.8, 0, -height);
    spike.quadTo(width / 6, -height * 0.8, width / 2, 0);
    spike.closeSubpath();
    QTransform t;
    t.translate(base.x(), base.y());
    t.rotate(angle);
    return t.map(spike);
}

// A wing seen from the side, its root at `root`, spread up and back.
void drawSideWing(QPainter& p, QPointF root, double scale, const QColor& membrane,
                  const QColor& bone)
{
    p.save();
    p.translate(root);
    // Scaling the painter also scales pen widths, so widths are divided by scale to keep them
    // constant on screen: at 0.85, kLine / 0.85 draws kLine wide.
    p.scale(scale, scale);
    const QPointF elbow(-14, -40), tip(-44, -58);
    const QPointF fingers[] = {{-52, -30}, {-42, -12}, {-22, 0}};
    QPainterPath wing;
    wing.moveTo(0, 0);
    wing.quadTo(-2, -26, elbow.x(), elbow.y());
    wing.quadTo(-28, -56, tip.x(), tip.y());
    QPointF from = tip;
    // Scallops as in the front wing, bowing 30% towards the elbow; `from` steps from the tip to
    // each finger in turn.
    for (const QPointF& f : fingers) {
        const QPointF mid = (from + f) / 2;
        wing.quadTo(mid + (elbow - mid) * 0.3, f);
        from = f;
    }
    // The edge closes past the root to (6, 4), just behind it.
    wing.quadTo(QPointF(-8, -6), QPointF(6, 4));
    wing.closeSubpath();
    fillOutlined(p, wing, membrane, kLine / scale);
    p.setPen(QPen(bone, 2.0 / scale, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const QPointF& f : fingers)
        p.drawLine(elbow, f);
    QPainterPath arm = taper(QPointF(0, 0), QPointF(-2, -20), QPointF(-6, -32), elbow, 6, 4.5);
    arm = arm.united(taper(elbow, QPointF(-22, -48), QPointF(-32, -54), tip, 4.5, 2));
    fillOutlined(p, arm, bone, 1.5 / scale);
    p.restore();
}

} // namespace

void drawDragonBack(QPainter& p)
{
    // Flying away from us: the tail trails below, the wings spread wide,
    // the back shows a ridge of plates, the head (further off) its horns.
    const QPainterPath tail =
        taper(QPointF(108, 110), QPointF(106, 128), QPointF(122, 138), QPointF(138, 132), 15, 5);
    fillOutlined(p, tail, ink::kBody);
    QPainterPath spade;
    const QPointF t(138, 132);
    spade.moveTo(t + QPointF(-3, 3));
    spade.quadTo(t + QPointF(2, 10), t + QPointF(13, 7));
    spade.quadTo(t + QPointF(9, 3), t + QPointF(15, -1));
    spade.quadTo(t + QPointF(8, -4), t + QPointF(9, -11));
    spade.quadTo(t + QPointF(-1, -8), t + QPointF(-3, 3));
    fillOutlined(p, spade, ink::kMembrane);

    p.save();
    // Both wings move 14 pixels up and lift 2°. The second is mirrored by translating 216 and
    // flipping x, mapping x to 216 - x.
    p.translate(0, -14);
    drawWing(p, 2);
    p.save();
    p.translate(216, 0);
    p.scale(-1, 1);
    drawWing(p, 2);
    p.restore();
    p.restore();

    // Hind legs trailing, soles towards us.
    for (double s : {-1.0, 1.0}) {
        // The soles sit at x 91 and 125, 17 pixels either side of the axis.
        const QPointF foot(108 + s * 17, 114);
        fillOutlined(p, ellipsePath(foot, 9, 10), ink::kBody);
        fillOutlined(p, ellipsePath(foot + QPointF(0, 2), 5, 5), ink::kBelly, 1.4);
        for (int i = -1; i <= 1; ++i)
            fillOutlined(p, ellipsePath(foot + QPointF(i * 4.5, 9), 2.2, 2.4), ink::kAmber, 1.2);
    }
    // A torso ellipse united with a shoulder ellipse; the shade and highlight are clipped to that
    // outline.
    QPainterPath back = ellipsePath(QPointF(108, 86), 27, 29);
    back = back.united(ellipsePath(QPointF(108, 62), 17, 14));
    fillOutlined(p, back, ink::kBody);
    p.save();
    p.setClipPath(back);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kShade);
    p.drawEllipse(QPointF(122, 100), 18, 24);
    p.setBrush(ink::kHighlight);
    p.drawEllipse(QPointF(92, 80), 4.5, 11);
    p.restore();
    // The ridge: plates down the spine, smaller towards the tail.
    for (int i = 0; i < 5; ++i) {
        // Each plate is 10.5 pixels further down and smaller; the last (i = 4) is at y 102 with w
        // 4.8 and h 4.2.
        const double y = 60 + i * 10.5;
        const double w = 8 - i * 0.8, h = 7 - i * 0.7;
        QPainterPath plate;
        plate.moveTo(108 - w / 2, y + h / 2);
        plate.quadTo(108 - w / 2, y - h / 2, 108, y - h);
        plate.quadTo(108 + w / 2, y - h / 2, 108 + w / 2, y + h / 2);
        plate.quadTo(108, y + h * 0.2, 108 - w / 2, y + h / 2);
        plate.closeSubpath();
        fillOutlined(p, plate, ink::kAmber, 1.4);
    }

    // Back of the head.
    for (double s : {-1.0, 1.0}) {
        const auto X = [s](double dx) { return 108 + s * dx; };
        const QPainterPath horn = taper(QPointF(X(12), 28), QPointF(X(16), 16), QPointF(X(22), 10),
                                        QPointF(X(27), 5), 8, 2);
        fillOutlined(p, horn, ink::kAmber);
    }
    // The head is drawn after the horns so it covers their roots; the shade ellipse at its base is
    // clipped to the head.
    QPainterPath head = ellipsePath(QPointF(108, 40), 25, 21);
    head =
        head.united(ellipsePath(QPointF(88, 46), 8, 8)).united(ellipsePath(QPointF(128, 46), 8, 8));
    fillOutlined(p, head, ink::kBody);
    p.save();
    p.setClipPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kHighlight);
    drawTiltedEllipse(p, QPointF(97, 26), -20, 8, 3.5);
    p.setBrush(ink::kShade);
    p.drawEllipse(QPointF(108, 62), 24, 8);
    p.restore();
    // Three smaller plates down the back of the head, 9 pixels apart.
    for (int i = 0; i < 3; ++i) {
        const double y = 24 + i * 9;
        QPainterPath plate;
        plate.moveTo(104, y + 3);
        plate.quadTo(104, y - 2, 108, y - 5);
        plate.quadTo(112, y - 2, 112, y + 3);
        plate.quadTo(108, y + 1, 104, y + 3);
        plate.closeSubpath();
        fillOutlined(p, plate, ink::kShade, 1.4);
    }
}

void drawDragonSide(QPainter& p)
{
    // Tail, far wing, body, legs, head, near wing: back to front. The pet
    // faces right, mouth a little open for the catch.
    const QPainterPath tail =
        taper(QPointF(44, 92), QPointF(22, 104), QPointF(6, 96), QPointF(10, 78), 14, 5);
    fillOutlined(p, tail, ink::kBody);
    QPainterPath spade;
    const QPointF t(10, 78);
    spade.moveTo(t + QPointF(-4, 2));
    spade.quadTo(t + QPointF(-9, -6), t + QPointF(-4, -13));
    spade.quadTo(t + QPointF(0, -9), t + QPointF(4, -14));
    spade.quadTo(t + QPointF(8, -6), t + QPointF(4, 2));
    spade.closeSubpath();
    fillOutlined(p, spade, ink::kMembrane);

    // The far wing uses bone colour for its membrane and darker bones at 85% scale, and is drawn
    // before the body so the body covers its root.
    drawSideWing(p, QPointF(70, 70), 0.85, ink::kBone, ink::kBone.darker(130));

    // The body ellipse is built at the origin, then turned 12° counter-clockwise on screen and
    // moved to (60, 90).
    QPainterPath body;
    body.addEllipse(QPointF(0, 0), 32, 22);
    QTransform rot;
    rot.translate(60, 90);
    rot.rotate(-12);
    body = rot.map(body);
    fillOutlined(p, body, ink::kBody);
    // Belly and belly lines are clipped to the body; the outline is stroked again afterwards
    // because the clipped fills cover the fillOutlined edge.
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kBelly);
    p.drawEllipse(QPointF(70, 110), 30, 12);
    p.setPen(QPen(ink::kBellyLine, 1.3));
    for (double x : {56.0, 66.0, 76.0, 86.0})
        p.drawLine(QPointF(x, 100), QPointF(x - 2, 114));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, kLine));
    p.drawPath(body);
    // Three back spikes, each 11 pixels right and 2.5 higher than the last, all leaning -20°.
    for (int i = 0; i < 3; ++i)
        fillOutlined(p, spikePath(QPointF(46 + i * 11, 72 - i * 2.5), 8, 7, -20), ink::kShade, 1.6);

    // Legs tucked under for flight.
    for (double x : {46.0, 76.0}) {
        fillOutlined(p, ellipsePath(QPointF(x, 110), 10, 7), ink::kBody);
        for (int i = 0; i < 3; ++i)
            fillOutlined(p, ellipsePath(QPointF(x + 6 + i * 2.5, 114 + i * 1.2), 2.2, 1.8),
                         ink::kAmber, 1.1);
    }
    // Arm.
    fillOutlined(p,
                 taper(QPointF(82, 92), QPointF(88, 100), QPointF(92, 102), QPointF(96, 100), 8, 6),
                 ink::kBody);

    // Head.
    const QPainterPath horn =
        taper(QPointF(90, 28), QPointF(84, 16), QPointF(76, 10), QPointF(68, 8), 9, 2.2);
    fillOutlined(p, horn, ink::kAmber);
    QPainterPath fin;
    fin.moveTo(84, 40);
    fin.quadTo(72, 30, 62, 28);
    fin.quadTo(68, 38, 62, 44);
    fin.quadTo(70, 46, 66, 54);
    fin.quadTo(76, 52, 84, 52);
    fin.closeSubpath();
    fillOutlined(p, fin, ink::kMembrane);
    // Neck spikes step down and to the left, each leaning 10° further: -40°, -50°, -60°.
    for (int i = 0; i < 3; ++i)
        fillOutlined(p, spikePath(QPointF(84 - i * 8, 24 + i * 8), 8, 7, -40 - i * 10), ink::kShade,
                     1.6);
    // The head is a skull ellipse united with a snout to the right and a lower-left lobe.
    QPainterPath head = ellipsePath(QPointF(96, 48), 27, 25);
    head = head.united(ellipsePath(QPointF(120, 58), 20, 13));
    head = head.united(ellipsePath(QPointF(82, 66), 14, 14));
    fillOutlined(p, head, ink::kBody);
    p.save();
    p.setClipPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kBelly);
    p.drawEllipse(QPointF(116, 72), 24, 8);
    p.setBrush(ink::kHighlight);
    drawTiltedEllipse(p, QPointF(92, 30), -15, 10, 4);
    p.setBrush(ink::kCheek);
    p.drawEllipse(QPointF(106, 62), 6, 3.8);
    p.restore();
    // The outline is stroked again because the clipped belly, highlight and cheek fills cover the
    // edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, kLine));
    p.drawPath(head);
    // Mouth, open a little, with a fang.
    QPainterPath mouth;
    mouth.moveTo(138, 64);
    mouth.quadTo(128, 70, 114, 66);
    p.setPen(QPen(ink::kOutline, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);
    QPainterPath fang;
    fang.moveTo(128, 67.5);
    fang.lineTo(130, 71.5);
    fang.lineTo(132, 67);
    fang.closeSubpath();
    fillOutlined(p, fang, ink::kEyeWhite, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kOutline);
    p.drawEllipse(QPointF(134, 53), 1.9, 1.4);
    // Eye, looking ahead.
    const QPointF eye(108, 44);
    fillOutlined(p, ellipsePath(eye, 9.5, 12), ink::kEyeWhite);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kPupil);
    p.drawEllipse(eye + QPointF(3, 1), 5.8, 7.8);
    p.setBrush(ink::kWhite);
    p.drawEllipse(eye + QPointF(1.2, -2.4), 2.2, 2.2);
    p.drawEllipse(eye + QPointF(5, 4), 1, 1);

    // The near wing comes last so it lies over the body and head.
    drawSideWing(p, QPointF(60, 74), 1.0, ink::kMembrane, ink::kBone);
}

void drawToyDragon(QPainter& p)
{
    const QColor purple = ink::kSpot;
    const QColor dark = ink::kSpot.darker(135);
    const QColor light = ink::kToyLight;
    // The wheeled board it stands on.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QPointF(51, 134), 44, 4);
    // An immediately invoked lambda builds the rounded board path inside the call.
    fillOutlined(p, QPainterPath([] {
                     QPainterPath r;
                     r.addRoundedRect(QRectF(10, 116, 82, 9), 3, 3);
                     return r;
                 }()),
                 QColor(0xC8, 0x8A, 0x4E));
    for (double x : {24.0, 78.0}) {
        fillOutlined(p, ellipsePath(QPointF(x, 127), 8, 8), QColor(0x9C, 0x9C, 0xA8));
        fillOutlined(p, ellipsePath(QPointF(x, 127), 2.6, 2.6), ink::kAmber, 1.4);
    }
    // Tail curling up behind, wind-up key in its back.
    fillOutlined(p,
                 taper(QPointF(70, 104), QPointF(90, 108), QPointF(98, 92), QPointF(90, 80), 12, 4),
                 purple);
    p.setPen(QPen(ink::kOutline, 1.8));
    p.setBrush(QColor(0xB8, 0xB8, 0xC4));
    p.drawRect(QRectF(74, 74, 12, 4));
    // Two ovals joined by a small disc make up the key, over the shaft drawn just before.
    QPainterPath key =
        ellipsePath(QPointF(90, 68), 5, 7).united(ellipsePath(QPointF(90, 84), 5, 7));
    key = key.united(ellipsePath(QPointF(88, 76), 3.5, 3.5));
    fillOutlined(p, key, QColor(0xB8, 0xB8, 0xC4), 1.8);
    // Little folded wing.
    QPainterPath wing;
    wing.moveTo(62, 66);
    wing.quadTo(78, 48, 86, 40);
    wing.quadTo(84, 56, 78, 62);
    wing.quadTo(76, 70, 68, 76);
    wing.closeSubpath();
    fillOutlined(p, wing, ink::kMembrane);
    // Legs and body.
    for (double x : {38.0, 62.0})
        fillOutlined(p, ellipsePath(QPointF(x, 111), 10, 7), purple);
    const QPainterPath body = ellipsePath(QPointF(52, 86), 24, 27);
    fillOutlined(p, body, purple);
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QPointF(42, 92), 15, 22);
    p.restore();
    // A dashed line runs down the light front panel, drawn before the body outline is stroked
    // again on top.
    p.setPen(QPen(dark, 1.4, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(36, 74), QPointF(34, 108));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, kLine));
    p.drawPath(body);
    // Back spikes step down the back at angles 60°, 68° and 76°.
    for (int i = 0; i < 3; ++i)
        fillOutlined(p, spikePath(QPointF(66 + i * 4, 64 + i * 10), 8, 7, 60 + i * 8), dark, 1.6);
    // Stubby arm.
    fillOutlined(p, taper(QPointF(40, 80), QPointF(32, 86), QPointF(28, 88), QPointF(24, 86), 8, 6),
                 purple);
    // Head, facing left, with a button eye and a stitched smile.
    fillOutlined(p,
                 taper(QPointF(58, 30), QPointF(62, 18), QPointF(68, 12), QPointF(74, 8), 8, 2.2),
                 ink::kAmber);
    QPainterPath head =
        ellipsePath(QPointF(48, 40), 22, 20).united(ellipsePath(QPointF(26, 50), 17, 11));
    fillOutlined(p, head, purple);
    p.save();
    p.setClipPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QPointF(26, 60), 20, 7);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, kLine));
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kOutline);
    p.drawEllipse(QPointF(14, 45), 1.8, 1.4);
    fillOutlined(p, ellipsePath(QPointF(38, 36), 6, 6), ink::kPupil, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kWhite);
    p.drawEllipse(QPointF(36, 34), 1.8, 1.8);
    p.setPen(QPen(ink::kOutline, 1.3));
    // Two short crossing lines over the pupil disc.
    p.drawLine(QPointF(36.5, 36), QPointF(39.5, 36));
    p.drawLine(QPointF(38, 34.5), QPointF(38, 37.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::kOutline, 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath smile;
    smile.moveTo(12, 54);
    smile.quadTo(22, 60, 32, 55);
    p.drawPath(smile);
    // Three short upright marks across the smile.
    for (double x : {17.0, 22.0, 27.0})
        p.drawLine(QPointF(x, 55.5), QPointF(x, 59));
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kCheek);
    p.drawEllipse(QPointF(40, 50), 5, 3.2);
}

} // namespace assetgen
