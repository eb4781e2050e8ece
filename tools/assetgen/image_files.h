// Writers for the picture files, byte for byte under our control (so the
// same picture always gives the same bytes): uncompressed BMP of 8 bits with
// a 256-entry palette or of 24 bits, and ICO files of 16 colours with a
// transparency mask, one or more sizes in a file (Qt writes only 32-bit
// icons); and PNG for the double-density pictures and application icons.
#pragma once

#include "palette.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace assetgen {

QByteArray encodeBmp8(const QImage& picture, const Palette& palette);
QByteArray encodeBmp24(const QImage& picture);

// Each image (ARGB32, alpha below 128 is transparent) with its own
// 16-colour palette.
struct IconImage {
    QImage picture;
    Palette palette;
};
QByteArray encodeIco16(const std::vector<IconImage>& images);

// PNG with Qt's writer at a fixed compression: no time stamp or text, so
// the same image gives the same bytes. RGB32 pictures are written without
// an alpha channel, ARGB32 ones with it.
QByteArray encodePng(const QImage& picture);

} // namespace assetgen
