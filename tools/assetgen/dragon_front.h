// The pet seen from the front: one parametrised drawing from which every
// frame of the main window comes, so that the frames of an animation
// differ only in what moves (lids, gaze, head, snout, wings, stars).
#pragma once

#include <QPainter>

namespace assetgen {

enum class EyeLook { Open, Dizzy, Crossed, Sleeping };
enum class Mouth { Smile, Wavy, Snore };

struct FrontPose {
    double lid = 0;     // 0 open .. 1 shut
    double gazeX = 0;   // -1 (its right, our left) .. 1
    double gazeY = 0.1; // -1 up .. 1 down
    double lean = 0;    // head rolls, -1 .. 1 (about 8 degrees)
    double up = 0;      // 0 .. 1: rears up and back, looking up
    double snout = 0;   // 0 .. 1: snout stretched towards us, sniffing
    double droop = 0;   // 0 .. 1: wings and head sag
    double breath = 0;  // 0 .. 1: chest filled (asleep)
    EyeLook eyes = EyeLook::Open;
    Mouth mouth = Mouth::Smile;
    bool teddy = false; // hugs the teddy bear
    int starStep = -1;  // 0..2: stars circle the head, -1 none
};

// One wing on the left of the picture, shoulder at (94, 88) in the 216 x 144
// box; the other is its mirror image about x = 108. `lift` in degrees
// raises the tip (negative lowers it).
void drawWing(QPainter& p, double lift);

// Draws the pet in the 216 x 144 box at the painter's origin.
void drawDragonFront(QPainter& p, const FrontPose& pose);

} // namespace assetgen
