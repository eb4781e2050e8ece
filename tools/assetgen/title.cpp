/*
 * Draws the title window's frames on a fixed 260 × 250 canvas, passing the caller's scale to
 * Canvas. drawLogo layers the sun emblem, a grey outline name that fades as a tilted blue script
 * name fades in, and a spaced second line with a rule. titlePicture draws the dragon with an
 * outlined, highlighted name and three stars. titleFrame maps each frame number to one of these
 * pictures with given strengths or a fade to white, and frames 22 to 26 reuse earlier frames.
 */
#include "title.h"

#include "art.h"
#include "dragon_front.h"
#include "icons.h"
#include "raster.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace assetgen {
namespace {

constexpr int kWidth = 260, kHeight = 250;

// Text as a path, centred on `centre` and shrunk to fit `maxWidth`.
QPainterPath textPath(const QString& text, const QString& family, double pixelSize, bool bold,
                      bool italic, QPointF centre, double maxWidth, double spacing = 0)
{
    // Text is laid out at a fixed 100 px and then scaled, so the fit test works on the measured
    // outline. Letter spacing is converted into the 100 px layout so that it scales with the text:
    // spacing 6 at size 19 becomes about 31.6.
    QFont font(family);
    font.setPixelSize(100);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing * 100 / pixelSize);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    double scale = pixelSize / 100;
    // The path only ever shrinks. Narrower text keeps the scale pixelSize/100, and wider text is
    // scaled to exactly maxWidth.
    if (box.width() * scale > maxWidth)
        scale = maxWidth / box.width();
    // The transform applies in reverse order: it moves the outline's box centre to the origin,
    // scales it, then places it at centre.
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(path);
}

void drawLogo(QPainter& p, double scriptStrength, double secondStrength)
{
    // Sun emblem.
    p.save();
    p.translate(130 - 42, 16);
    drawSunIcon(p, 84);
    p.restore();
    // The studio's name in block capitals, grey outline only. They give
    // way as the script comes in over them: two names drawn over each
    // other would read as a misprint.
    if (scriptStrength < 1) {
        const QPainterPath block =
            textPath("QUILLMOSS", "URW Gothic", 40, true, false, QPointF(130, 142), 240, 1.5);
        p.save();
        p.setOpacity(1 - scriptStrength);
        p.setBrush(Qt::NoBrush);
        QPen grey(QColor(0x8E, 0x8E, 0x9A), 1.6);
        grey.setJoinStyle(Qt::RoundJoin);
        p.setPen(grey);
        p.drawPath(block);
        p.restore();
    }
    if (scriptStrength > 0) {
        p.save();
        p.setOpacity(scriptStrength);
        // Rotating by -7 degrees about (130, 142), the block name's centre, tilts the script in
        // place rather than swinging it about the canvas corner.
        p.translate(130, 142);
        p.rotate(-7);
        p.translate(-130, -142);
        const QPainterPath script =
            textPath("Quillmoss", "Z003", 58, false, true, QPointF(132, 140), 236);
        // The script is drawn twice: a 5 px white round-joined stroke first, then the blue fill
        // over it, so the letters sit inside a white border.
        p.setPen(QPen(ink::kWhite, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(script);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x24, 0x4E, 0xC8));
        p.drawPath(script);
        p.restore();
    }
    if (secondStrength > 0) {
        p.save();
        p.setOpacity(secondStrength);
        const QPainterPath line =
            textPath("PLAYWORKS", "URW Gothic", 19, false, false, QPointF(130, 204), 200, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5A, 0x6A, 0x8A));
        p.drawPath(line);
        p.setPen(QPen(QColor(0x5A, 0x6A, 0x8A), 1.4));
        p.drawLine(QPointF(40, 188), QPointF(220, 188));
        p.restore();
    }
}

QImage logo(double scriptStrength, double secondStrength, double scale)
{
    Canvas canvas(kWidth, kHeight, ink::kWhite, scale);
    drawLogo(canvas.painter(), scriptStrength, secondStrength);
    return canvas.finish();
}

QImage titlePicture(double scale)
{
    Canvas canvas(kWidth, kHeight, ink::kWhite, scale);
    QPainter& p = canvas.painter();
    p.save();
    p.translate(22, 8);
    drawDragonFront(p, FrontPose{});
    p.restore();
    const QPainterPath name =
        textPath("Scalewick", "URW Bookman", 50, true, false, QPointF(130, 196), 236);
    // The same stroke-then-fill order is used here: the body fill covers the inner half of the 6
    // px stroke, leaving a 3 px edge outside the letters.
    p.setPen(QPen(ink::kOutline, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kBody);
    p.drawPath(name);
    p.save();
    // Clipping to the name keeps the highlight band, y 170 to 184, inside the letters.
    p.setClipPath(name);
    p.setBrush(ink::kHighlight);
    p.drawRect(QRectF(0, 170, kWidth, 14));
    p.restore();
    for (const QPointF& star : {QPointF(18, 172), QPointF(244, 214), QPointF(236, 168)})
        fillOutlined(p, starPath(star, 6, 10), ink::kStar, 1.5);
    return canvas.finish();
}

QImage blank(double scale)
{
    // The size is rounded from 260 × scale and 250 × scale; scale 1.5 gives 390 × 375.
    QImage white(static_cast<int>(std::lround(kWidth * scale)),
                 static_cast<int>(std::lround(kHeight * scale)), QImage::Format_RGB32);
    white.fill(ink::kWhite);
    return white;
}

} // namespace

QImage titleFrame(int frame, double scale)
{
    // Only indices 22 to 26 are read. They map to frames 20 down to 16, so the title picture's
    // fade-in plays backwards into the blank.
    static const int kTwin[] = {0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 20, 19, 18, 17, 16};
    if (frame >= 22 && frame <= 26)
        return titleFrame(kTwin[frame], scale);
    // Frame 1 shows the outline only. Frames 2 to 5 raise the script strength from 0.2 to 0.8, and
    // frame 6 completes it. The same pattern brings in the second line (7 to 11) and fades
    // everything to white (12 to 15). Frame 16 is blank, frames 17 to 20 bring in the picture with
    // fade amounts 0.8 down to 0.2, and frame 21 and numbers above 26 show it plainly.
    if (frame == 1)
        return logo(0, 0, scale);
    if (frame <= 5)
        return logo((frame - 1) / 5.0, 0, scale);
    if (frame == 6)
        return logo(1, 0, scale);
    if (frame <= 10)
        return logo(1, (frame - 6) / 5.0, scale);
    if (frame == 11)
        return logo(1, 1, scale);
    if (frame <= 15)
        return fadeTowards(logo(1, 1, scale), ink::kWhite, (frame - 11) / 5.0);
    if (frame == 16)
        return blank(scale);
    if (frame <= 20)
        return fadeTowards(titlePicture(scale), ink::kWhite, 1 - (frame - 16) / 5.0);
    return titlePicture(scale);
}

} // namespace assetgen
