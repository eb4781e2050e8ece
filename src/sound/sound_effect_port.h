// The sound effect, seen from the player: one output stream of the sound
// server behind a small interface, built as a module of its own
// (pulse_module.cpp) so that the program loads the sound server's client only
// once a sound is to be played and a server may be there to hear it. On a
// desktop with no sound server the program never pays for it.
#pragma once

#include "sound/wav_reader.h"

#include <memory>
#include <string>

namespace sound {

class SoundEffectPort {
public:
    virtual ~SoundEffectPort() = default;
    // Stops the sound playing, if any, and starts this one at once; returns
    // without waiting. The effect keeps the sound as long as it needs it.
    // `name` is what the sound server shows for it ("gulp").
    virtual void play(std::shared_ptr<const Pcm> sound, const std::string& name) = 0;
    virtual void stop() = 0;
};

// The module's one entry point.
using SoundEffectFactory = SoundEffectPort* (*)();
inline constexpr const char* kSoundEffectFactoryName = "scalewick_sound_effect_create";
inline constexpr const char* kSoundModuleFile = "libscalewick-sound.so";

} // namespace sound
