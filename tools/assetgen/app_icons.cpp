#include "app_icons.h"

#include "icons.h"
#include "image_files.h"
#include "picture_set.h"
#include "raster.h"

namespace assetgen {

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// The eye is designed on a 32-pixel square.
constexpr int kDesign = 32;

} // namespace

std::span<const int> appIconSizes()
{
    return kSizes;
}

bool writeAppIcons(const QString& folder, const QString& name)
{
    for (int size : kSizes) {
        Canvas canvas(kDesign, kDesign, QColor(0, 0, 0, 0), double(size) / kDesign);
        drawEyeIcon(canvas.painter(), 0);
        const QString path = QString("%1/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
        if (!writeFile(path, encodePng(canvas.finish())))
            return false;
    }
    return true;
}

} // namespace assetgen
