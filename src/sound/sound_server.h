// Whether a sound server may be there to hear the program: the sound
// effect speaks to a PulseAudio server (PipeWire serves the same socket),
// so this looks where a PulseAudio client looks. It answers "maybe" when
// unsure and "no" only when every place is empty, so that a desktop with
// sound always gets it; a headless or silent session skips loading the
// sound stack at all.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace sound {

struct SoundServerPlaces {
    // An environment variable's value, "" when unset.
    std::function<std::string(const char*)> env;
    // The system's folders (/run, /etc) lie under this one.
    std::filesystem::path root = "/";
    // A server is never started on the superuser's behalf.
    bool superuser = false;
};

bool soundServerMayBeThere(const SoundServerPlaces& places);
// For this process: its environment, the real folders, its user.
bool soundServerMayBeThere();

} // namespace sound
