/*
 * Paints on an image kScale times larger in each direction and averages each kScale by kScale
 * block into one output pixel when finished; a helper blends a finished picture towards a colour.
 */
#include "raster.h"

#include <cmath>

namespace assetgen {

// Output sizes round to whole pixels, so a 32-pixel design at scale 8 gives 256 pixels from a
// 1024-pixel working image. Any ground with alpha below 255, not only 0, makes the canvas
// transparent.
Canvas::Canvas(int width, int height, QColor ground, double scale)
    : m_width(width), m_height(height), m_outWidth(static_cast<int>(std::lround(width * scale))),
      m_outHeight(static_cast<int>(std::lround(height * scale))), m_opaque(ground.alpha() == 255),
      m_big(m_outWidth * kScale, m_outHeight * kScale, QImage::Format_ARGB32_Premultiplied)
{
    m_big.fill(m_opaque ? ground : QColor(0, 0, 0, 0));
    m_painter = std::make_unique<QPainter>(&m_big);
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // This scale lets callers keep drawing in picture pixels.
    m_painter->scale(kScale * scale, kScale * scale);
}

Canvas::~Canvas() = default;

QImage Canvas::finish()
{
    // Ends painting before the pixels are read.
    m_painter.reset();
    QImage small(m_outWidth, m_outHeight, m_opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    constexpr int kArea = kScale * kScale;
    for (int y = 0; y < m_outHeight; ++y) {
        for (int x = 0; x < m_outWidth; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kScale; ++dy) {
                const QRgb* row =
                    reinterpret_cast<const QRgb*>(m_big.constScanLine(y * kScale + dy));
                for (int dx = 0; dx < kScale; ++dx) {
                    QRgb p = row[x * kScale + dx];
                    a += qAlpha(p);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            QRgb out;
            if (m_opaque) {
                out =
                    qRgb((r + kArea / 2) / kArea, (g + kArea / 2) / kArea, (b + kArea / 2) / kArea);
            } else if (a == 0) {
                out = qRgba(0, 0, 0, 0);
            } else {
                // Un-premultiply: the colour of the covered part alone.
                auto channel = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
                out = qRgba(channel(r), channel(g), channel(b), (a + kArea / 2) / kArea);
            }
            reinterpret_cast<QRgb*>(small.scanLine(y))[x] = out;
        }
    }
    return small;
}

QImage fadeTowards(const QImage& picture, QColor ground, double amount)
{
    // Converting to RGB32 drops any transparency before blending.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    auto mix = [amount](int c, int g) {
        // Example: a channel of 200 faded 0.25 towards 100 becomes 175.
        return static_cast<int>(std::lround(c + (g - c) * amount));
    };
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgb(mix(qRed(row[x]), ground.red()), mix(qGreen(row[x]), ground.green()),
                          mix(qBlue(row[x]), ground.blue()));
    }
    return out;
}

} // namespace assetgen
