#include "app_icons.h"

#include "art.h"
#include "dragon_front.h"
#include "image_files.h"
#include "picture_set.h"
#include "raster.h"

#include <algorithm>

namespace assetgen {

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
// At these sizes and below the whole pet is a smudge: its head alone is
// drawn instead, big, on a grid of this many units.
constexpr int kSmallest = 24;
constexpr int kSmallDesign = 24;
// The pet is drawn in its 216 x 144 box; the icon is the square around
// its middle, wing tips and all, on a transparent ground.
constexpr int kDesign = 176;
constexpr double kLeft = (216 - kDesign) / 2.0;
constexpr double kTop = (144 - kDesign) / 2.0;

// The pet's face for the smallest sizes: the same colours and features as
// the whole drawing (amber horns, violet wings, big eyes, cream snout),
// fewer of them and larger. Only the outside is outlined, about a pixel
// wide; the eyes and the snout are bare shapes, which stay clear where
// outlines of their own would run together.
void drawSmallDragon(QPainter& p, double pixel)
{
    const double line = std::min(1.0, 0.85 / pixel);
    constexpr double kAxis = kSmallDesign / 2.0;
    // Wings spread behind the head, one each side, scalloped below.
    QPainterPath wing;
    wing.moveTo(7.5, 9.5);
    wing.lineTo(0.6, 2.2);
    wing.quadTo(1.2, 9, 0.6, 16.5);
    wing.quadTo(2.6, 14.8, 3.6, 16.6);
    wing.quadTo(4.8, 15.2, 6.6, 17.2);
    wing.closeSubpath();
    fillOutlined(p, wing, ink::kMembrane, line);
    fillOutlined(p, mirrored(wing, kAxis), ink::kMembrane, line);
    QPainterPath horn;
    horn.moveTo(6.6, 8.5);
    horn.lineTo(5.0, 0.8);
    horn.lineTo(10.6, 6.0);
    horn.closeSubpath();
    fillOutlined(p, horn, ink::kAmber, line);
    fillOutlined(p, mirrored(horn, kAxis), ink::kAmber, line);
    fillOutlined(p, ellipsePath(QPointF(kAxis, 14), 8.4, 8.4), ink::kBody, line);

    p.setPen(Qt::NoPen);
    for (double x : {8.6, 15.4}) {
        p.setBrush(ink::kEyeWhite);
        p.drawEllipse(QPointF(x, 11.6), 3.1, 3.5);
        p.setBrush(ink::kPupil);
        p.drawEllipse(QPointF(x + (x < kAxis ? 0.7 : -0.7), 12.2), 1.7, 2.2);
    }
    p.setBrush(ink::kBelly);
    p.drawEllipse(QPointF(kAxis, 18.4), 4.8, 3.0);
    p.setBrush(ink::kShade);
    p.drawEllipse(QPointF(kAxis - 1.8, 18.0), 0.9, 0.9);
    p.drawEllipse(QPointF(kAxis + 1.8, 18.0), 0.9, 0.9);
}

} // namespace

std::span<const int> appIconSizes()
{
    return kSizes;
}

bool writeAppIcons(const QString& folder, const QString& name)
{
    for (int size : kSizes) {
        const bool small = size <= kSmallest;
        const int design = small ? kSmallDesign : kDesign;
        Canvas canvas(design, design, QColor(0, 0, 0, 0), double(size) / design);
        if (small) {
            drawSmallDragon(canvas.painter(), double(size) / design);
        } else {
            canvas.painter().translate(-kLeft, -kTop);
            drawDragonFront(canvas.painter(), FrontPose{});
        }
        const QString path = QString("%1/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
        if (!writeFile(path, encodePng(canvas.finish())))
            return false;
    }
    return true;
}

} // namespace assetgen
