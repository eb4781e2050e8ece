// Whether a sound server may be there to hear the program: the sound
// effect speaks to a PulseAudio server (PipeWire serves the same socket),
// so this looks where a PulseAudio client looks. It answers "maybe" when
// unsure and "no" only when every place is empty, so that a desktop with
// sound always gets it; a headless or silent session skips loading the
// sound stack at all. A server that is not running is never started for
// the pet (the client connects without starting one), so a server program
// that is merely installed counts for nothing.
//
// The client library could answer itself, by connecting, but it cannot
// be let go once loaded: a session with no server would keep about 4 MB
// of it for the program's run, and wait 10-20 ms for it to load, where
// looking at these places takes under half a millisecond.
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
};

bool soundServerMayBeThere(const SoundServerPlaces& places);
// For this process: its environment, the real folders, its user.
bool soundServerMayBeThere();

} // namespace sound
