// A sound effect for the player's tests: it notes each sound it is given,
// and a null for each stop; and, if asked, the name each sound was given.
#pragma once

#include "sound/player.h"

#include <memory>
#include <string>
#include <vector>

namespace qt_test {

struct Recorder : sound::SoundEffectPort {
    std::vector<std::shared_ptr<const sound::Pcm>>* played;
    std::vector<std::string>* names;
    explicit Recorder(std::vector<std::shared_ptr<const sound::Pcm>>* p,
                      std::vector<std::string>* n = nullptr)
        : played(p), names(n)
    {
    }
    void play(std::shared_ptr<const sound::Pcm> sound, const std::string& name) override
    {
        played->push_back(std::move(sound));
        if (names)
            names->push_back(name);
    }
    void stop() override { played->push_back(nullptr); }
};

} // namespace qt_test
