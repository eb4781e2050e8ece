// The same pet from behind (flying, for the Fly window) and from the side
// (facing right, for Hunt and Train), and the purple toy dragon.
#pragma once

#include <QPainter>

namespace assetgen {

void drawDragonBack(QPainter& p); // 216 x 144
void drawDragonSide(QPainter& p); // 148 x 137
void drawToyDragon(QPainter& p);  // 101 x 138, facing left

} // namespace assetgen
