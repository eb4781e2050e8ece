// Fuzzes the sound player's WAV reader: any bytes a user may leave in the
// data folder under a sound's name. Every input must come back refused
// with a reason, or as a sound whose size follows from the bytes that are
// there (never from what the header claims); anything else aborts, and
// libFuzzer keeps the input. AddressSanitizer watches every read.
#include "sound/wav_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken rule: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const sound::WavResult r = sound::readWav(data, size);
    if (!r.ok) {
        require(!r.error.empty(), "refused without a reason");
        require(r.pcm.samples.empty(), "refused, yet samples were kept");
        return 0;
    }
    const sound::Pcm& pcm = r.pcm;
    require(pcm.channels == 1 || pcm.channels == 2, "a channel count the stream cannot take");
    require(pcm.rate >= sound::kWavMinRate && pcm.rate <= sound::kWavMaxRate,
            "a rate out of range");
    require(!pcm.samples.empty() && pcm.samples.size() % pcm.channels == 0, "no whole frames");
    // The widest growth is 8-bit samples becoming 16-bit ones.
    require(pcm.bytes() <= 2 * size, "more sound than the file holds");
    require(pcm.bytes() <= sound::kWavMaxPcmBytes, "more samples than a sound may hold");
    require(pcm.frames() <= std::size_t(pcm.rate) * sound::kWavMaxSeconds, "a sound too long");
    return 0;
}
