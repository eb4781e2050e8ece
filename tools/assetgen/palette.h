// Colour reduction without dither: a palette that keeps the character
// sheet's colours exactly and spends its other entries on the in-between
// shades that the anti-aliased edges and fades need; every pixel then takes
// its nearest entry, so flat areas stay flat and no noise appears.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include <vector>

namespace assetgen {

class Palette {
public:
    // Builds a palette of `size` entries from the pixels of `pictures`
    // (transparent pixels ignored). `keys` are kept exactly and come
    // first; the rest are chosen to fit the pictures. Deterministic.
    static Palette build(const std::vector<const QImage*>& pictures, const std::vector<QRgb>& keys,
                         int size);

    const std::vector<QRgb>& colours() const { return m_colours; }
    // Index of the nearest entry.
    int nearest(QRgb colour) const;
    // The picture as palette indices, one byte a pixel.
    std::vector<unsigned char> indices(const QImage& picture) const;

private:
    std::vector<QRgb> m_colours;
};

} // namespace assetgen
