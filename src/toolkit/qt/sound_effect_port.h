// The sound effect, seen from the player: one QSoundEffect behind a small
// interface, built as a module of its own (sound_module/) so that the
// program loads Qt Multimedia, its sound server client and its codecs only
// once a sound is to be played and a sound server may be there to hear it.
// On a desktop with no sound server the program never pays for them.
#pragma once

#include <QUrl>

namespace tk::qt {

class SoundEffectPort {
public:
    virtual ~SoundEffectPort() = default;
    // Whether a sound output exists now (the server may come up late).
    virtual bool hasOutput() = 0;
    // Stops the sound playing, if any, and starts this one.
    virtual void play(const QUrl& source) = 0;
    virtual void stop() = 0;
};

// The module's one entry point.
using SoundEffectFactory = SoundEffectPort* (*)();
inline constexpr const char* kSoundEffectFactoryName = "scalewick_sound_effect_create";
inline constexpr const char* kSoundModuleFile = "libscalewick-sound.so";

} // namespace tk::qt
