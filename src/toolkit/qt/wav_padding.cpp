/*
 * Rebuilds a WAV file with silence added after its sound. The chunk scan keeps the first "fmt "
 * chunk and the "data" chunk it finds. The format header is checked and the data trimmed to whole
 * frames, then padded with silent frames. A fresh RIFF file is written holding only those two
 * chunks, so any other chunk is dropped.
 */
#include "toolkit/qt/wav_padding.h"

#include <QtEndian>

#include <cstdint>

namespace tk::qt {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

std::uint16_t u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

void put32(QByteArray& out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

} // namespace

std::optional<QByteArray> padWav(const QByteArray& file, int padMs)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    QByteArray fmt;
    QByteArray data;
    qsizetype at = 12;
    // The scan goes on while either chunk is still missing; a null `data` means no data chunk has
    // been seen yet.
    while (at + 8 <= file.size() && (fmt.isEmpty() || data.isNull())) {
        const QByteArray id = file.mid(at, 4);
        const qint64 size = u32(file, at + 4);
        const qsizetype body = at + 8;
        // A data chunk cut short by the end of the file still holds what
        // it holds; any other chunk must be whole.
        const qsizetype available = std::min<qint64>(size, file.size() - body);
        if (id == "fmt ") {
            if (available != size || size < 16)
                return std::nullopt;
            fmt = file.mid(body, size);
        } else if (id == "data") {
            data = file.mid(body, available);
            // An empty data chunk still counts as found: a non-null empty array marks it, and the
            // blockAlign check below then rejects it.
            if (data.isNull())
                data = QByteArray("");
        }
        // RIFF pads odd-sized chunks to an even length, so a 15-byte chunk advances by 8 + 16.
        at = body + size + (size & 1);
    }
    if (fmt.isEmpty() || data.isNull())
        return std::nullopt;
    const std::uint16_t tag = u16(fmt, 0);
    const std::uint16_t channels = u16(fmt, 2);
    const std::uint32_t rate = u32(fmt, 4);
    const std::uint16_t blockAlign = u16(fmt, 12);
    const std::uint16_t bits = u16(fmt, 14);
    if ((tag != kPcm && tag != kFloat && tag != kExtensible) || channels == 0 || rate == 0 ||
        blockAlign == 0 || bits == 0 || data.size() < blockAlign)
        return std::nullopt;
    // Drops a trailing partial frame; 1001 bytes with blockAlign 4 become 1000.
    data.truncate(data.size() - data.size() % blockAlign);
    // Silence: the midpoint for 8-bit samples, zero for the rest.
    const qsizetype padBytes = qsizetype(rate) * padMs / 1000 * blockAlign;
    data.append(padBytes, bits == 8 ? char(0x80) : char(0));

    QByteArray out;
    out.reserve(20 + fmt.size() + 8 + data.size() + 1);
    out.append("RIFF");
    // Counts "WAVE", then each chunk's 8-byte header, its body and its pad byte.
    put32(out, std::uint32_t(4 + 8 + fmt.size() + (fmt.size() & 1) + 8 + data.size() +
                             (data.size() & 1)));
    out.append("WAVE");
    out.append("fmt ");
    put32(out, std::uint32_t(fmt.size()));
    out.append(fmt);
    if (fmt.size() & 1)
        out.append('\0');
    out.append("data");
    put32(out, std::uint32_t(data.size()));
    out.append(data);
    if (data.size() & 1)
        out.append('\0');
    return out;
}

} // namespace tk::qt
