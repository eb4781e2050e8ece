/*
 * Decodes a WAV file held in memory into 16-bit PCM. readWav walks the RIFF chunks, checks the
 * format header against fixed limits, and converts each frame, keeping mono and stereo and
 * averaging wider layouts into one channel. Each failure returns a WavResult carrying the reason
 * in error. wavBytesWorthReading looks only at the file's first bytes and tells a caller how much
 * of the file readWav could use, so a long data chunk need not be read whole.
 */
#include "sound/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sound {

namespace {

constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kFloatTag = 3;
constexpr std::uint16_t kExtensibleTag = 0xFFFE;
// The tail shared by the sub-format GUIDs of PCM and float samples.
constexpr unsigned char kGuidTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                         0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t u16(const unsigned char* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}
std::uint32_t u32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

WavResult fail(std::string why)
{
    WavResult r;
    r.error = std::move(why);
    return r;
}

std::int16_t fromUnit(double v)
{
    if (!(v == v)) // NaN
        return 0;
    // Out-of-range values are clamped before scaling, so 1.5 gives 32767 and -1.0 gives -32767,
    // never -32768.
    v = std::clamp(v, -1.0, 1.0);
    return std::int16_t(std::lround(v * 32767.0));
}

// One sample of the container format, as a 16-bit value.
struct SampleFormat {
    bool isFloat = false;
    unsigned bytes = 2;

    int read(const unsigned char* p) const
    {
        if (isFloat) {
            if (bytes == 4) {
                float f;
                const std::uint32_t bits = u32(p);
                std::memcpy(&f, &bits, 4);
                return fromUnit(f);
            }
            const std::uint64_t bits = std::uint64_t(u32(p)) | std::uint64_t(u32(p + 4)) << 32;
            double d;
            std::memcpy(&d, &bits, 8);
            return fromUnit(d);
        }
        switch (bytes) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0, and 255 becomes
        // 32512.
        case 1: return (int(p[0]) - 128) * 256;
        case 2: return std::int16_t(u16(p));
        // Wider integers keep their top two bytes, dropping the low byte of a 24-bit sample and
        // the low two of a 32-bit one.
        case 3: return std::int16_t(u16(p + 1));
        default: return std::int16_t(u16(p + 2));
        }
    }
};

} // namespace

WavResult readWav(const unsigned char* bytes, std::size_t size)
{
    if (size > kWavMaxFileBytes)
        return fail("larger than " + std::to_string(kWavMaxFileBytes >> 20) + " MB");
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");

    // The chunks, walked by their declared sizes but never past the end.
    const unsigned char* fmt = nullptr;
    std::size_t fmtSize = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // Kept 64-bit so that adding a declared size near 4 GB cannot wrap.
    std::uint64_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* id = bytes + at;
        const std::uint64_t declared = u32(bytes + at + 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t available = std::min<std::uint64_t>(declared, size - body);
        // Only the first fmt and the first data chunk count; later ones are skipped like any
        // unknown chunk.
        if (!fmt && std::memcmp(id, "fmt ", 4) == 0) {
            if (available != declared || declared < 16)
                return fail("a broken format chunk");
            fmt = bytes + body;
            fmtSize = std::size_t(declared);
        } else if (!data && std::memcmp(id, "data", 4) == 0) {
            // A data chunk cut short still holds what it holds.
            data = bytes + body;
            dataSize = std::size_t(available);
        }
        // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20, and the
        // next chunk starts at 26.
        at = body + declared + (declared & 1);
    }
    if (!fmt)
        return fail("no format chunk");
    if (!data)
        return fail("no sound data");

    std::uint16_t tag = u16(fmt);
    const unsigned channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const unsigned blockAlign = u16(fmt + 12);
    const unsigned bits = u16(fmt + 14);
    if (tag == kExtensibleTag) {
        // An extensible header needs at least 40 bytes and an extension of at least 22, with the
        // shared GUID tail; the sub-format's first field then replaces the tag.
        if (fmtSize < 40 || u16(fmt + 16) < 22 ||
            std::memcmp(fmt + 24 + 4, kGuidTail, sizeof kGuidTail) != 0)
            return fail("a broken extensible format");
        const std::uint32_t sub = u32(fmt + 24);
        if (sub != kPcmTag && sub != kFloatTag)
            return fail("samples neither PCM nor float");
        tag = std::uint16_t(sub);
    }
    if (tag != kPcmTag && tag != kFloatTag)
        return fail("compressed samples (format " + std::to_string(tag) + ")");
    if (channels < 1 || channels > kWavMaxChannels)
        return fail("an absurd header (" + std::to_string(channels) + " channels)");
    if (rate < kWavMinRate || rate > kWavMaxRate)
        return fail("an absurd header (" + std::to_string(rate) + " frames a second)");
    const bool sizeOk = tag == kFloatTag ? (bits == 32 || bits == 64)
                                         : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!sizeOk)
        return fail("an unplayable sample size (" + std::to_string(bits) + " bits)");
    const SampleFormat format{tag == kFloatTag, bits / 8};
    // One sample per channel exactly, so samples sit at offsets c*bytes; stereo 24-bit needs 6.
    if (blockAlign != channels * format.bytes)
        return fail("an absurd header (block align " + std::to_string(blockAlign) + ")");

    // Only whole frames that are really there are decoded.
    const std::size_t frames = dataSize / blockAlign;
    if (frames == 0)
        return fail("no sound data");
    // Mono and stereo are kept; any other channel count is mixed down to one channel.
    const unsigned outChannels = channels == 2 ? 2 : 1;
    if (frames > std::size_t(rate) * kWavMaxSeconds)
        return fail("longer than " + std::to_string(kWavMaxSeconds) + " seconds");
    if (frames * outChannels * sizeof(std::int16_t) > kWavMaxPcmBytes)
        return fail("more than " + std::to_string(kWavMaxPcmBytes >> 20) + " MB of samples");
    WavResult result;
    result.ok = true;
    result.pcm.rate = rate;
    result.pcm.channels = std::uint8_t(outChannels);
    result.pcm.samples.resize(frames * result.pcm.channels);
    std::int16_t* out = result.pcm.samples.data();
    for (std::size_t f = 0; f < frames; ++f) {
        const unsigned char* frame = data + f * blockAlign;
        if (channels <= 2) {
            for (unsigned c = 0; c < channels; ++c)
                *out++ = std::int16_t(format.read(frame + c * format.bytes));
        } else {
            // Summed in a long so several full-scale channels cannot overflow; samples
            // 600,0,0,0,0,0 average to 100.
            long sum = 0;
            for (unsigned c = 0; c < channels; ++c)
                sum += format.read(frame + c * format.bytes);
            *out++ = std::int16_t(sum / long(channels));
        }
    }
    return result;
}

std::size_t wavBytesWorthReading(const unsigned char* head, std::size_t size)
{
    // size_t(-1) means read the whole file. It is returned whenever the head does not show a WAV
    // whose data chunk can be located and bounded.
    constexpr std::size_t kWhole = std::size_t(-1);
    if (size < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return kWhole;
    const unsigned char* fmt = nullptr;
    std::uint64_t at = 12;
    while (at + 8 <= size) {
        const std::uint64_t declared = u32(head + at + 4);
        const std::uint64_t body = at + 8;
        if (!fmt && std::memcmp(head + at, "fmt ", 4) == 0) {
            if (declared < 16 || body + 16 > size)
                return kWhole;
            fmt = head + body;
        } else if (std::memcmp(head + at, "data", 4) == 0) {
            if (!fmt)
                return kWhole;
            // Clamped to at least 1 so a zero in the header still gives a finite, nonzero bound.
            const std::uint64_t rate = std::clamp<std::uint32_t>(u32(fmt + 4), 1, kWavMaxRate);
            const std::uint64_t align = std::max<std::uint16_t>(u16(fmt + 12), 1);
            // One frame past the longest allowed sound is enough for readWav to see that the file
            // is too long. The result is the bytes up to the data body plus the declared length or
            // that many frames times align, whichever is smaller.
            const std::uint64_t frames = rate * kWavMaxSeconds + 1;
            return std::size_t(body + std::min(declared, frames * align));
        }
        at = body + declared + (declared & 1);
    }
    return kWhole;
}

} // namespace sound
