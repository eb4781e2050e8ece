// A sound effect for the player's tests: it notes each sound it is given,
// and a null for each stop.
#pragma once

#include "sound/player.h"

#include <memory>
#include <vector>

namespace qt_test {

struct Recorder : sound::SoundEffectPort {
    std::vector<std::shared_ptr<const sound::Pcm>>* played;
    explicit Recorder(std::vector<std::shared_ptr<const sound::Pcm>>* p) : played(p) {}
    void play(std::shared_ptr<const sound::Pcm> sound) override
    {
        played->push_back(std::move(sound));
    }
    void stop() override { played->push_back(nullptr); }
};

} // namespace qt_test
