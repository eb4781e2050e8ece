// The application's icon for menus and launchers: the pet's open eye, the
// same drawing as the window icon, at the usual sizes of an icon theme.
#pragma once

#include <QString>

#include <span>

namespace assetgen {

// The sizes written, in pixels.
std::span<const int> appIconSizes();

// Writes "<size>x<size>/apps/<name>.png" under `folder` for every size,
// transparent around the eye.
bool writeAppIcons(const QString& folder, const QString& name);

} // namespace assetgen
