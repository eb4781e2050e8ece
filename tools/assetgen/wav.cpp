/*
 * Reads and writes RIFF WAVE bytes, assembling every little-endian field by hand. decodeWav walks
 * the chunk list after the 12-byte header, remembers the format chunk and, at the first data
 * chunk, averages each frame's channels into one sample scaled by 1/32768. encodeWav writes a
 * 44-byte mono 16-bit header followed by clamped, rounded samples. readWav adds file reading and
 * error messages.
 */
#include "wav.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace assetgen {
namespace {

// The byte at at+3 ends up highest. Callers must keep at+3 inside b.
std::uint32_t get32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

std::uint16_t get16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

void put32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

} // namespace

Pcm decodeWav(const QByteArray& b)
{
    Pcm pcm;
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return pcm;
    int channels = 0, bits = 0, format = 0;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = get32(b, at + 4);
        const qsizetype body = at + 8;
        // The fmt chunk is read only when 16 bytes remain in the array. Otherwise format stays 0,
        // and a later data chunk is refused.
        if (id == "fmt " && body + 16 <= b.size()) {
            format = get16(b, body);
            channels = get16(b, body + 2);
            pcm.rate = static_cast<int>(get32(b, body + 4));
            bits = get16(b, body + 14);
        } else if (id == "data") {
            // A data chunk that comes before a usable fmt chunk, or any format other than 16-bit
            // PCM, returns with no samples.
            if (format != 1 || bits != 16 || channels < 1)
                return pcm;
            // A declared size that runs past the end is cut to the bytes present, and a trailing
            // partial frame is dropped.
            const qsizetype end = std::min(b.size(), body + size);
            for (qsizetype i = body; i + 2 * channels <= end; i += 2 * channels) {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(get16(b, i + 2 * c)) / 32768.0;
                pcm.samples.push_back(sum / channels);
            }
            return pcm;
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte.
        at = body + size + (size & 1);
    }
    return pcm;
}

Pcm readWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", qPrintable(path));
        return {};
    }
    Pcm pcm = decodeWav(file.readAll());
    if (pcm.samples.empty())
        std::fprintf(stderr, "assetgen: %s is not a 16-bit PCM WAV\n", qPrintable(path));
    return pcm;
}

QByteArray encodeWav(const Pcm& pcm)
{
    // Two bytes per mono sample. The RIFF size of 36 + dataSize counts everything after the RIFF
    // size field itself.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    put32(out, 36 + dataSize);
    out.append("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(pcm.rate));
    // For one 16-bit channel, the byte rate is rate × 2 and the block align is 2.
    put32(out, static_cast<std::uint32_t>(pcm.rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.append("data", 4);
    put32(out, dataSize);
    for (double s : pcm.samples) {
        // Samples are clamped to ±1 and scaled by 32767, so -1 gives -32767. Because the decoder
        // divides by 32768, a round trip is not exact.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

} // namespace assetgen
