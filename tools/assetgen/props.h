// Things beside the pet: the teddy, the egg, the stars, the games'
// obstacles and targets, the bar legends.
#pragma once

#include <QPainter>
#include <QPointF>

namespace assetgen {

// The brown teddy bear, `scale` 1 about 46 x 52 pixels, centred on `centre`.
void drawTeddy(QPainter& p, QPointF centre, double scale);

// Five stars on a flat ring round `centre`; `step` 0..2 turns the ring by a
// third of the gap between two stars, so three steps loop seamlessly. The
// back half is drawn before the pet's head, the front half after it.
enum class StarHalf { Back, Front };
void drawStarRing(QPainter& p, QPointF centre, int step, StarHalf half);

// The egg standing with its foot at `foot`, tilted `tilt` degrees about it.
void drawEgg(QPainter& p, QPointF foot, double tilt);

void drawRock(QPainter& p);             // 216 x 144
void drawGrove(QPainter& p);            // 216 x 144
void drawBird(QPainter& p, bool green); // 92 x 70, flying left
void drawCloud(QPainter& p);            // 98 x 69
void drawFlame(QPainter& p);            // 134 x 67

// Bar legends, each filling a `size` x `size` square.
void drawDuck(QPainter& p, double size);
void drawLetterZ(QPainter& p, double size);
void drawRedCross(QPainter& p, double size);
void drawSmiley(QPainter& p, double size);

} // namespace assetgen
