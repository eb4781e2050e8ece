// The contact sheet: every picture file of the catalogue, read back with
// Qt's own readers, on one PNG, each labelled with its window and control,
// so the whole set can be reviewed at a glance.
#pragma once

#include <QString>

namespace assetgen {

// Returns false and prints why when a picture is missing or unreadable.
bool writeContactSheet(const QString& pictureFolder, const QString& outPng);

} // namespace assetgen
