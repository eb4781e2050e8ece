#include "help_pictures.h"

#include "art.h"
#include "dragon_front.h"
#include "props.h"

#include "assets/catalogue.h"

namespace assetgen {

void drawStartingOut(QPainter& p)
{
    const QColor frame(assets::kFrameYellow.r, assets::kFrameYellow.g, assets::kFrameYellow.b);
    // The yellow frame with rounded corners on the window's white, a
    // white strip above it: the topic's heading sits just over the
    // picture, and its descenders must not touch the frame.
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(0, 8, 236, 157), 7, 7);
    p.setPen(QPen(QColor(0xC8, 0x96, 0x1E), 2));
    p.setBrush(ink::kWhite);
    p.drawRect(QRectF(9, 17, 218, 139));
    p.save();
    p.setClipRect(QRectF(10, 18, 216, 137));
    // The whole pet inside the frame, with a little room around it.
    p.translate(118, 86.5);
    p.scale(0.88, 0.88);
    p.translate(-108, -72);
    drawDragonFront(p, FrontPose{});
    p.restore();
    // The mouse pointer, resting on the pet's belly.
    QPainterPath arrow;
    const QPointF tip(124, 104);
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(0, 26));
    arrow.lineTo(tip + QPointF(6.5, 20));
    arrow.lineTo(tip + QPointF(11, 30));
    arrow.lineTo(tip + QPointF(15, 28));
    arrow.lineTo(tip + QPointF(10.5, 18.5));
    arrow.lineTo(tip + QPointF(19, 18.5));
    arrow.closeSubpath();
    QPen pen(QColor(0, 0, 0), 1.6);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(ink::kWhite);
    p.drawPath(arrow);
}

void drawControls(QPainter& p)
{
    struct Bar {
        QColor colour;
        double height;
    };
    // The bars' own colours on the main window.
    const Bar bars[] = {{QColor(0, 128, 0), 46},
                        {QColor(128, 0, 0), 70},
                        {QColor(0, 0, 128), 96},
                        {QColor(128, 0, 128), 82}};
    const double base = 116;
    p.setPen(QPen(QColor(0x60, 0x60, 0x6C), 1.2));
    p.drawLine(QPointF(2, base + 0.6), QPointF(96, base + 0.6));
    for (int i = 0; i < 4; ++i) {
        const double x = 6 + i * 23.5;
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        p.setBrush(bars[i].colour);
        p.drawRect(QRectF(x, base - bars[i].height, 16, bars[i].height));
        p.save();
        p.translate(x - 2.5, base + 5);
        switch (i) {
        case 0: drawDuck(p, 21); break;
        case 1: drawLetterZ(p, 21); break;
        case 2: drawRedCross(p, 21); break;
        default: drawSmiley(p, 21); break;
        }
        p.restore();
    }
}

void drawLegalTeddy(QPainter& p)
{
    drawTeddy(p, QPointF(38.5, 54), 1.65);
}

} // namespace assetgen
