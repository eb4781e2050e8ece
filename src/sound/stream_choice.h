// How the sound effect's stream (pulse_module.cpp) is set up, by the sound
// server it plays through and what the sink is doing when a sound comes.
// Kept apart from the client so that the choice can be checked without a
// server.
//
// A PulseAudio server mixes ahead as far as the longest latency any client
// asks for, and takes back what it mixed when a stream is put in or
// rewritten, as far as the shortest latency asked for. So there a stream
// on a short buffer is heard at once, a cut is written where the sink is
// playing now (over what was mixed of the last sound), and a sink already
// mixed far ahead gets a stream on a long buffer.
//
// PipeWire takes nothing back: a write behind the point it has read is
// lost. It runs the whole graph at one period, the shortest any stream
// asks for, and a stream asking for less than the graph runs at shortens
// every other stream's period as it comes and lengthens it as it goes:
// the music another client plays stumbles each time, and the sink's clock
// drops time. So there a sink already running (another client playing or
// recording) gets a stream on the longest period the graph takes, which
// leaves the graph as it is; a sink that is idle gets the short buffer,
// since there is nobody to disturb; and a cut drops what the stream has
// not yet handed over and is written after what the sink has read.
#pragma once

#include <cstdint>
#include <string_view>

namespace sound {

enum class SoundServer { PulseAudio, PipeWire };

// The server, by the name it gives itself (PipeWire's PulseAudio server
// calls itself "PulseAudio (on PipeWire 0.3.65)").
inline SoundServer soundServerNamed(std::string_view name)
{
    return name.find("PipeWire") != std::string_view::npos ? SoundServer::PipeWire
                                                           : SoundServer::PulseAudio;
}

// The sink's buffer: how late a sound starts, or a cut is heard, and how
// often the server mixes while a sound plays (a desktop sink with a 10 ms
// buffer is woken every few milliseconds).
inline constexpr std::uint32_t kShortSinkMs = 25;
// The long buffer, for a PulseAudio sink mixed ahead: as long as a sink
// gives.
inline constexpr std::uint32_t kLongSinkMs = 2000;
// A PulseAudio sink mixed further ahead than this gets the long buffer.
inline constexpr std::uint64_t kMixedAheadAtMostUs = 50'000;
// The longest period a PipeWire graph runs at (2048 frames at 48 kHz).
inline constexpr std::uint32_t kGraphPeriodMs = 43;

struct StreamChoice {
    std::uint32_t sinkMs = kShortSinkMs;
    // A cut is written where the sink is playing, over what it mixed of
    // the last sound; else what the stream holds is dropped and the cut
    // follows what the sink has read.
    bool cutWherePlaying = true;
};

// The stream for a sound on `server`, whose sink has mixed `aheadUs` ahead
// and is `busy` (another client plays to it or records it).
inline StreamChoice streamFor(SoundServer server, std::uint64_t aheadUs, bool busy)
{
    if (server == SoundServer::PipeWire)
        return {busy ? kGraphPeriodMs : kShortSinkMs, false};
    return {aheadUs > kMixedAheadAtMostUs ? kLongSinkMs : kShortSinkMs, true};
}

} // namespace sound
