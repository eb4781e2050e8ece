#include "icons.h"

#include "art.h"

#include <cmath>

namespace assetgen {
namespace {

void drawIconEye(QPainter& p, QPointF c, double rx, double ry, double lid, double line)
{
    const QPainterPath ball = ellipsePath(c, rx, ry);
    if (lid >= 1) {
        fillOutlined(p, ball, ink::kBody, line);
        QPainterPath lash;
        lash.moveTo(c + QPointF(-rx * 0.8, ry * 0.1));
        lash.quadTo(c + QPointF(0, ry * 0.75), c + QPointF(rx * 0.8, ry * 0.1));
        p.setPen(QPen(ink::kOutline, line * 1.1, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lash);
        return;
    }
    fillOutlined(p, ball, ink::kEyeWhite, line);
    p.save();
    p.setClipPath(ball);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kPupil);
    const QPointF pupil = c + QPointF(rx * 0.1, ry * 0.12);
    p.drawEllipse(pupil, rx * 0.58, ry * 0.62);
    p.setBrush(ink::kWhite);
    p.drawEllipse(pupil + QPointF(-rx * 0.2, -ry * 0.25), rx * 0.22, rx * 0.22);
    if (lid > 0) {
        const double edge = c.y() - ry + 2 * ry * lid;
        QPainterPath skin;
        skin.moveTo(c.x() - rx - 1, c.y() - ry - 1);
        skin.lineTo(c.x() + rx + 1, c.y() - ry - 1);
        skin.lineTo(c.x() + rx + 1, edge - 1);
        skin.quadTo(QPointF(c.x(), edge + ry * 0.3), QPointF(c.x() - rx - 1, edge - 1));
        skin.closeSubpath();
        p.setBrush(ink::kBody);
        p.drawPath(skin);
        QPainterPath edgeLine;
        edgeLine.moveTo(c.x() - rx - 1, edge - 1);
        edgeLine.quadTo(QPointF(c.x(), edge + ry * 0.3), QPointF(c.x() + rx + 1, edge - 1));
        p.setPen(QPen(ink::kOutline, line, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edgeLine);
    }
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
    QPainterPath ring = ellipsePath(QPointF(16, 16), 15.2, 15.2);
    ring = ring.subtracted(ellipsePath(QPointF(16, 16), 10.8, 10.8));
    fillOutlined(p, ring, QColor(0x9C, 0x9C, 0xA8), 1.2);
    fillOutlined(p, ellipsePath(QPointF(16, 16), 10.8, 10.8), ink::kBody, 1.2);
    drawIconEye(p, QPointF(12, 16), 3.6, 5.2, 0, 1.0);
    drawIconEye(p, QPointF(20, 16), 3.6, 5.2, 0, 1.0);
}

void drawSunIcon(QPainter& p, double size)
{
    p.save();
    p.scale(size / 32, size / 32);
    const QPointF c(16, 16);
    const double line = size < 20 ? 2.0 : 1.4;
    QPainterPath rays;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const double b = a + M_PI / 8 * 0.55;
        const double d = a - M_PI / 8 * 0.55;
        QPainterPath ray;
        ray.moveTo(c + QPointF(std::cos(d), std::sin(d)) * 9);
        ray.lineTo(c + QPointF(std::cos(a), std::sin(a)) * 15.4);
        ray.lineTo(c + QPointF(std::cos(b), std::sin(b)) * 9);
        ray.closeSubpath();
        rays = rays.united(ray);
    }
    fillOutlined(p, rays, ink::kFlameOrange, line);
    fillOutlined(p, ellipsePath(c, 9.5, 9.5), ink::kStar, line);
    if (size >= 24) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink::kWhite);
        p.drawEllipse(QPointF(12.5, 12.5), 2.4, 2.4);
    }
    p.restore();
}

} // namespace assetgen
