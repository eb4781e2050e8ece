// The character sheet and the small drawing helpers that every picture
// shares: outlined shapes, tapered limbs, stars. One dragon, one set of
// colours, one outline weight across every view.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace assetgen {

namespace ink {
inline const QColor kOutline{0x2B, 0x2B, 0x3A};
inline const QColor kBody{0x3F, 0xAE, 0x6A};
inline const QColor kShade{0x2E, 0x8A, 0x52};
inline const QColor kHighlight{0x6F, 0xD0, 0x8F};
inline const QColor kBelly{0xF4, 0xE4, 0xB4};
inline const QColor kBellyLine{0xDE, 0xC8, 0x8C};
inline const QColor kMembrane{0x9B, 0x6B, 0xD6};
inline const QColor kBone{0x6A, 0x3F, 0xA8};
inline const QColor kAmber{0xF2, 0xB3, 0x3D};
inline const QColor kEyeWhite{0xFF, 0xFF, 0xFF};
inline const QColor kPupil{0x1C, 0x1C, 0x28};
inline const QColor kCheek{0xF4, 0xA6, 0xB8};
inline const QColor kTongue{0xE8, 0x6A, 0x86};
inline const QColor kEgg{0xFF, 0xF4, 0xD8};
inline const QColor kEggShade{0xF0, 0xDE, 0xB0};
inline const QColor kSpot{0x8A, 0x4F, 0xC2};
inline const QColor kToyLight{0xB2, 0x84, 0xE6};
inline const QColor kStar{0xFF, 0xD8, 0x4A};
inline const QColor kTeddy{0xA0, 0x67, 0x3A};
inline const QColor kTeddyLight{0xD8, 0xAA, 0x74};
inline const QColor kFlameRed{0xE5, 0x3B, 0x2C};
inline const QColor kFlameOrange{0xF5, 0x8B, 0x1F};
inline const QColor kFlameYellow{0xFF, 0xE0, 0x4A};
inline const QColor kWhite{255, 255, 255};
inline const QColor kFieldGreen{0, 255, 0};
inline const QColor kSkyCyan{128, 255, 255};
inline const QColor kBirdCyan{132, 255, 255};
} // namespace ink

// Outline weight of the pet at its natural size.
inline constexpr double kLine = 2.0;

void fillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, double line = kLine);
QPainterPath ellipsePath(QPointF centre, double rx, double ry);
// An ellipse turned by `degrees` about its centre, in the current pen and
// brush (highlights, spots, shadows).
void drawTiltedEllipse(QPainter& p, QPointF centre, double degrees, double rx, double ry);
// A limb or tail along a cubic curve, width `w0` at the start narrowing to
// `w1`, with round ends.
QPainterPath taper(QPointF a, QPointF c1, QPointF c2, QPointF b, double w0, double w1);
// A plump five-pointed star.
QPainterPath starPath(QPointF centre, double radius, double angleDegrees);
// Mirrors a path about the vertical line x = `axis`.
QPainterPath mirrored(const QPainterPath& path, double axis);

} // namespace assetgen
