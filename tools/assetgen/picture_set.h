// Every picture of the catalogue, drawn and written: the table from keys to
// drawings, the shared palette of the 8-bit pictures, the files (byte copies
// for the pictures listed as identical) and the resource list that embeds
// them.
#pragma once

#include "assets/catalogue.h"

#include <QImage>
#include <QString>

#include <vector>

namespace assetgen {

// The picture drawn for a catalogue entry that is drawn on its own: one
// image, or for an icon one image for each size (largest first). At a
// `scale` other than 1, one image that many times as large (an icon only
// at its main size).
std::vector<QImage> drawPicture(const assets::PictureEntry& entry, double scale = 1);

// Writes every picture under `folder` as "<key>.bmp" / "<key>.ico", and
// "pictures.qrc" that embeds them under ":/pictures/". Returns false and
// prints why on failure.
bool writePictures(const QString& folder);

// Writes `bytes` to `path`, making its folder; false (and says why) when
// it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace assetgen
