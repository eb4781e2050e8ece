/*
 * Shared drawing helpers built on a QPainter. Most return a QPainterPath for the caller to fill;
 * fillOutlined and drawTiltedEllipse draw at once with the painter. fillOutlined leaves its brush
 * and pen set on the painter, while drawTiltedEllipse restores the painter's transform afterwards.
 */
#include "art.h"

#include <QTransform>

#include <cmath>

namespace assetgen {

void fillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, double line)
{
    p.setBrush(fill);
    // A line width of zero or less fills the shape with no outline.
    if (line > 0) {
        QPen pen(ink::kOutline, line);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    p.drawPath(path);
}

QPainterPath ellipsePath(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

void drawTiltedEllipse(QPainter& p, QPointF centre, double degrees, double rx, double ry)
{
    // Saving and restoring keeps the translate and rotate from spilling into later drawing.
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
}

QPainterPath taper(QPointF a, QPointF c1, QPointF c2, QPointF b, double w0, double w1)
{
    constexpr int kSteps = 24;
    auto point = [&](double t) {
        const double u = 1 - t;
        return a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t);
    };
    std::vector<QPointF> left, right;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const QPointF here = point(t);
        // The direction comes from points 0.01 apart in t, clamped to [0, 1] at the ends; a
        // zero-length direction gives no offset.
        const QPointF ahead = point(std::min(1.0, t + 0.01)) - point(std::max(0.0, t - 0.01));
        const double len = std::hypot(ahead.x(), ahead.y());
        const QPointF normal = len > 0 ? QPointF(-ahead.y() / len, ahead.x() / len) : QPointF(0, 0);
        // Half the width, interpolated linearly along the curve: with w0 = 10 and w1 = 4, at t =
        // 0.5 it is 3.5 on each side.
        const double w = (w0 + (w1 - w0) * t) / 2;
        left.push_back(here + normal * w);
        right.push_back(here - normal * w);
    }
    QPainterPath path;
    path.moveTo(left.front());
    for (const QPointF& p : left)
        path.lineTo(p);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    // Round ends.
    path = path.united(ellipsePath(point(1.0), w1 / 2, w1 / 2));
    path = path.united(ellipsePath(point(0.0), w0 / 2, w0 / 2));
    return path.simplified();
}

QPainterPath starPath(QPointF centre, double radius, double angleDegrees)
{
    QPainterPath path;
    const double inner = radius * 0.5;
    // Ten points alternate between the full radius and half of it, 36 degrees apart; an angle of 0
    // puts the first tip straight up.
    for (int i = 0; i < 10; ++i) {
        const double a = (angleDegrees - 90 + i * 36) * M_PI / 180;
        const double r = i % 2 == 0 ? radius : inner;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath mirrored(const QPainterPath& path, double axis)
{
    QTransform t;
    // Maps x to 2 * axis - x: with axis 12, x = 7.5 goes to 16.5.
    t.translate(2 * axis, 0);
    t.scale(-1, 1);
    return t.map(path);
}

} // namespace assetgen
