// The pictures for screens of twice the density: every picture of the
// catalogue drawn again from the same drawing at twice its size, so the
// windows stay as large as they are and the pictures stay sharp. The
// ordinary pictures are untouched by this.
#pragma once

#include <QString>

namespace assetgen {

// Writes "<key>@2x.png" for every picture under `folder` (pictures listed
// as identical as byte copies of the one they copy; an icon at twice its
// main size), and "pictures2x.qrc" that embeds them under ":/pictures/".
bool writePictures2x(const QString& folder);

} // namespace assetgen
