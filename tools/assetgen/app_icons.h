// The application's icon for menus and launchers: the dragon from the
// front, the same drawing as the main window's pictures (a bare eye, the
// window icon, does not say "dragon" among other programs), at the usual
// sizes of an icon theme.
#pragma once

#include <QString>

#include <span>

namespace assetgen {

// The sizes written, in pixels.
std::span<const int> appIconSizes();

// Writes "<size>x<size>/apps/<name>.png" under `folder` for every size,
// transparent around the pet.
bool writeAppIcons(const QString& folder, const QString& name);

} // namespace assetgen
