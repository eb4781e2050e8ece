// The help topics' pictures: the pet in a yellow frame with a mouse
// pointer, the four bars with their legends, the teddy bear.
#pragma once

#include <QPainter>

namespace assetgen {

void drawStartingOut(QPainter& p); // 236 x 165
void drawControls(QPainter& p);    // 98 x 147
void drawLegalTeddy(QPainter& p);  // 77 x 105

} // namespace assetgen
