#include "app_icons.h"

#include "dragon_front.h"
#include "image_files.h"
#include "picture_set.h"
#include "raster.h"

namespace assetgen {

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// The pet is drawn in its 216 x 144 box; the icon is the square around
// its middle, wing tips and all, on a transparent ground.
constexpr int kDesign = 176;
constexpr double kLeft = (216 - kDesign) / 2.0;
constexpr double kTop = (144 - kDesign) / 2.0;

} // namespace

std::span<const int> appIconSizes()
{
    return kSizes;
}

bool writeAppIcons(const QString& folder, const QString& name)
{
    for (int size : kSizes) {
        Canvas canvas(kDesign, kDesign, QColor(0, 0, 0, 0), double(size) / kDesign);
        canvas.painter().translate(-kLeft, -kTop);
        drawDragonFront(canvas.painter(), FrontPose{});
        const QString path = QString("%1/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
        if (!writeFile(path, encodePng(canvas.finish())))
            return false;
    }
    return true;
}

} // namespace assetgen
