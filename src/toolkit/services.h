// The services a window gets from its backend besides widgets: the sound
// player, the random source and the two modal boxes.
#pragma once

#include <string>
#include <string_view>

namespace tk {

// Plays a WAV file named by its bare name from the current folder, without
// waiting; a new sound stops the one playing. A missing file plays the
// built-in default sound.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(std::string_view bareName) = 0;
};

// Uniform numbers in [0, 1), reseeded from the system clock on request.
class Random {
public:
    virtual ~Random() = default;
    virtual void reseed() = 0;
    virtual double uniform() = 0;
};

// A draw with n outcomes: Int(n x r), a whole number from 0 to n - 1.
int draw(Random& random, int n);

} // namespace tk
