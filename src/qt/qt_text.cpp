#include "qt/qt_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace tk::qt {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString toDisplayText(std::string_view text)
{
    QString s = toQString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

namespace {

// Installed faces that stand in for the ones the windows were drawn with:
// the dialog face becomes a plain sans, the decorative ones a display face
// of a similar spirit.
QStringList substitutes(const QString& face)
{
    const QString f = face.toLower();
    if (f == QLatin1String("ms sans serif"))
        return {"DejaVu Sans Condensed", "Nimbus Sans", "DejaVu Sans", "Sans Serif"};
    if (f == QLatin1String("scruff let"))
        return {"URW Bookman", "DejaVu Serif", "Serif"};
    if (f == QLatin1String("mirarae bt"))
        return {"URW Gothic", "DejaVu Sans", "Sans Serif"};
    if (f == QLatin1String("staccato222 bt"))
        return {"Z003", "URW Bookman", "DejaVu Serif", "Serif"};
    return {"DejaVu Sans", "Sans Serif"};
}

} // namespace

QFont toQFont(const Font& font)
{
    QFont q;
    const QString face = toQString(font.face);
    QStringList families{face};
    families += substitutes(face);
    q.setFamilies(families);
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0))));
    q.setBold(font.bold);
    return q;
}

QFont fitToBox(const QFont& font, const QString& text, int width, int height, int hiddenTop)
{
    // Pixels kept clear between the ink and the box's right edge: the
    // measure is taken at one pixel to the point, and a slanted digit
    // drawn at a density of 1.5 or 2 reaches a little further.
    constexpr int kInkGap = 4;
    const int size = font.pixelSize();
    if (text.isEmpty() || text.contains(QLatin1Char('\n')) || size <= 0)
        return font;
    if (QFontMetricsF(font).horizontalAdvance(text) > width)
        return font; // wraps: body text, not a heading
    // The nearest size that fits: a smaller one brings a descender up, a
    // larger one lowers the capitals from a cut-off top (the room above
    // them grows with the size).
    QFont f = font;
    for (int step = 0; step <= size / 3; ++step) {
        for (const int px : {size - step, size + step}) {
            f.setPixelSize(px);
            const QFontMetricsF metrics(f);
            const QRectF ink = metrics.tightBoundingRect(text);
            const double top = metrics.ascent() + ink.top();
            const double bottom = metrics.ascent() + ink.bottom();
            // The ink keeps clear of the box's right edge (the hunt's
            // counter, whose box has a border there).
            if (std::floor(top) >= hiddenTop && std::ceil(bottom) < height &&
                metrics.horizontalAdvance(text) <= width &&
                std::ceil(ink.right()) <= width - kInkGap)
                return f;
        }
    }
    return font;
}

QFont fitWrapped(const QFont& font, const QString& text, QSize room, int flags)
{
    // No smaller than two thirds of the size asked: a text that needs more
    // than that is cut rather than made unreadable.
    QFont f = font;
    const int size = font.pixelSize();
    for (int px = size; px > 0 && px * 3 >= size * 2; --px) {
        f.setPixelSize(px);
        const QRect ink =
            QFontMetrics(f).boundingRect(QRect(QPoint(0, 0), room), flags | Qt::TextWordWrap, text);
        if (ink.height() <= room.height() && ink.width() <= room.width())
            return f;
    }
    return font;
}

int toPixels(int twips)
{
    const int half = kTwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

} // namespace tk::qt
