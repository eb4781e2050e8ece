// The padded copies the sound player hands to the effect: the sound is
// kept, silence of the right kind follows, and files that are not PCM WAV
// are refused (they play the default sound instead).
#include "toolkit/qt/wav_padding.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using tk::qt::padWav;

namespace {

QByteArray le32(std::uint32_t v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    return QByteArray(b, 4);
}

QByteArray le16(std::uint16_t v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    return QByteArray(b, 2);
}

QByteArray chunk(const char* id, const QByteArray& body, std::uint32_t declared = 0)
{
    QByteArray c =
        QByteArray(id, 4) + le32(declared ? declared : std::uint32_t(body.size())) + body;
    if (body.size() & 1)
        c.append('\0');
    return c;
}

QByteArray fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    const std::uint16_t align = std::uint16_t(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

QByteArray wav(const QByteArray& chunks)
{
    return "RIFF" + le32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

// The data chunk of a WAV file this module wrote.
QByteArray dataOf(const QByteArray& file)
{
    const qsizetype at = file.indexOf("data");
    return file.mid(at + 8, qFromLittleEndian<quint32>(file.constData() + at + 4));
}

TEST(WavPadding, AppendsSilenceOfTheSampleKindAfterTheSound)
{
    struct Case {
        std::uint16_t tag, channels, bits;
        char silence;
    };
    for (const Case& c : {Case{1, 1, 16, 0}, Case{1, 2, 16, 0}, Case{1, 1, 8, char(0x80)},
                          Case{3, 1, 32, 0}}) {
        const int align = c.channels * c.bits / 8;
        const QByteArray sound(10 * align, 'x');
        // A list chunk of odd size before the format must be stepped over.
        const QByteArray format = fmt(c.tag, c.channels, 1000, c.bits);
        const QByteArray in =
            wav(chunk("LIST", "abc") + chunk("fmt ", format) + chunk("data", sound));
        const auto out = padWav(in, 100);
        ASSERT_TRUE(out) << c.bits;
        EXPECT_EQ(out->left(4), "RIFF");
        EXPECT_EQ(qFromLittleEndian<quint32>(out->constData() + 4), std::uint32_t(out->size() - 8));
        const QByteArray data = dataOf(*out);
        ASSERT_EQ(data.size(), sound.size() + 100 * align) << c.bits;
        EXPECT_EQ(data.left(sound.size()), sound);
        EXPECT_EQ(data.mid(sound.size()), QByteArray(100 * align, c.silence)) << c.bits;
    }
}

TEST(WavPadding, ASoundCutShortKeepsItsWholeSamples)
{
    // The data chunk claims 1000 bytes; the file ends after 7 (3 samples
    // and a half).
    const QByteArray in = wav(chunk("fmt ", fmt(1, 1, 1000, 16)) + "data" + le32(1000) + "1234567");
    const auto out = padWav(in, 10);
    ASSERT_TRUE(out);
    EXPECT_EQ(dataOf(*out), QByteArray("123456") + QByteArray(20, 0));
}

TEST(WavPadding, RefusesWhatIsNotAPcmWav)
{
    const QByteArray pcm = fmt(1, 1, 1000, 16);
    const std::pair<std::string, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray(64, 'z')},
        {"RIFF but not WAVE", "RIFF" + le32(4) + "AVI "},
        {"no data", wav(chunk("fmt ", pcm))},
        {"no format", wav(chunk("data", "1234"))},
        {"compressed", wav(chunk("fmt ", fmt(2, 1, 1000, 4)) + chunk("data", "1234"))},
        {"format cut short", "RIFF" + le32(20) + "WAVE" + "fmt " + le32(16) + "abcd"},
        {"less than a sample", wav(chunk("fmt ", pcm) + chunk("data", "1"))},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(padWav(bytes, 100)) << name;
}

} // namespace
