// Drawing surface for the artwork: a QPainter in picture pixels over an
// image four times as large, box-filtered down when finished, so every
// edge is anti-aliased the same way before any reduction of colours.
// A canvas with an output scale (2 for screens of twice the density, 8 for
// a 256-pixel application icon drawn on the 32-pixel design) keeps the same
// picture coordinates and gives an image that many times as large.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>

namespace assetgen {

class Canvas {
public:
    static constexpr int kScale = 4;

    // A bitmap canvas painted opaque with `ground`, or a transparent one
    // (icons) when `ground` has alpha 0; `scale` times the size in pixels.
    Canvas(int width, int height, QColor ground, double scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Painter with anti-aliasing, in picture pixels.
    QPainter& painter() { return *m_painter; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Ends painting and returns the picture at its size times the scale:
    // RGB32 for an opaque canvas, ARGB32 (not premultiplied) for a
    // transparent one.
    QImage finish();

private:
    int m_width;
    int m_height;
    int m_outWidth;
    int m_outHeight;
    bool m_opaque;
    QImage m_big;
    std::unique_ptr<QPainter> m_painter;
};

// Blends every pixel towards `ground`: 0 keeps the picture, 1 gives plain
// ground. Used by the title's fades.
QImage fadeTowards(const QImage& picture, QColor ground, double amount);

} // namespace assetgen
