// WAV files built byte by byte for the tests, honest or not.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wav_test {

inline constexpr std::uint16_t kPcm = 1;
inline constexpr std::uint16_t kFloat = 3;

inline std::string le16(std::uint16_t v)
{
    return {char(v & 0xFF), char(v >> 8)};
}
inline std::string le32(std::uint32_t v)
{
    return le16(std::uint16_t(v & 0xFFFF)) + le16(std::uint16_t(v >> 16));
}

// A format chunk's body; block align defaults to what the fields imply.
inline std::string format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                          std::uint16_t bits, int blockAlign = -1)
{
    const std::uint16_t align =
        blockAlign >= 0 ? std::uint16_t(blockAlign) : std::uint16_t(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// The extensible form of the same, with the sub-format's GUID.
inline std::string extensible(std::uint16_t sub, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, bool foreignGuid = false)
{
    static const unsigned char tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                           0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    std::string guid = le32(sub) + std::string(reinterpret_cast<const char*>(tail), 12);
    if (foreignGuid)
        guid[10] = 0x42;
    return format(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(0) + guid;
}

// Samples in [-1, 1] in the given form.
inline std::string samples(const std::vector<double>& values, std::uint16_t tag, int bits)
{
    std::string out;
    for (double v : values) {
        if (tag == kFloat && bits == 32) {
            const float f = float(v);
            std::uint32_t u;
            std::memcpy(&u, &f, 4);
            out += le32(u);
        } else if (tag == kFloat) {
            std::uint64_t u;
            std::memcpy(&u, &v, 8);
            out += le32(std::uint32_t(u)) + le32(std::uint32_t(u >> 32));
        } else if (bits == 8) {
            out += char(std::lround(128 + v * 127));
        } else {
            const long long full = std::llround(v * double((1LL << (bits - 1)) - 1));
            for (int b = 0; b < bits; b += 8)
                out += char((full >> b) & 0xFF);
        }
    }
    return out;
}

inline std::string chunk(const char* id, const std::string& body, long long declared = -1)
{
    std::string c = std::string(id, 4) +
                    le32(std::uint32_t(declared >= 0 ? declared : (long long)body.size())) + body;
    if (body.size() & 1)
        c += '\0';
    return c;
}

// A whole file: the format chunk, then the data chunk (whose declared size
// may be given, to lie).
inline std::string wav(const std::string& fmtBody, const std::string& data,
                       long long declaredData = -1)
{
    const std::string body = "WAVE" + chunk("fmt ", fmtBody) + chunk("data", data, declaredData);
    return "RIFF" + le32(std::uint32_t(body.size())) + body;
}

} // namespace wav_test
