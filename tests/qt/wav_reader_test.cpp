// The WAV reader: every sample format a WAV file may hold comes out as the
// same 16-bit sound, and a file that lies about itself is refused without
// trusting a single declared size.
#include "wav_test_files.h"

#include "sound/wav_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace wav_test;
using sound::readWav;
using sound::WavResult;

// Hands the reader the string's bytes and its real length, so nothing past the string can be read
// whatever a header declares.
WavResult read(const std::string& file)
{
    return readWav(reinterpret_cast<const unsigned char*>(file.data()), file.size());
}

// Three frames of a mono ramp, -1/2, 0, +1/2 of full scale, in each
// sample format, all read back as the same 16-bit values.
TEST(WavReader, EverySampleFormatGivesTheSameSound)
{
    // Full scale is 32767 in 16 bits, so -0.5 gives llround(-16383.5) = -16384; 8-bit samples step
    // 256 apart in 16-bit terms, hence the tolerance of 256 below.
    const std::vector<double> ramp{-0.5, 0.0, 0.5};
    struct Case {
        const char* what;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {"8-bit", wav(format(kPcm, 1, 8000, 8), samples(ramp, kPcm, 8))},
        {"16-bit", wav(format(kPcm, 1, 8000, 16), samples(ramp, kPcm, 16))},
        {"24-bit", wav(format(kPcm, 1, 8000, 24), samples(ramp, kPcm, 24))},
        {"32-bit", wav(format(kPcm, 1, 8000, 32), samples(ramp, kPcm, 32))},
        {"32-bit float", wav(format(kFloat, 1, 8000, 32), samples(ramp, kFloat, 32))},
        {"64-bit float", wav(format(kFloat, 1, 8000, 64), samples(ramp, kFloat, 64))},
        {"extensible 16-bit", wav(extensible(kPcm, 1, 8000, 16), samples(ramp, kPcm, 16))},
        {"extensible float", wav(extensible(kFloat, 1, 8000, 32), samples(ramp, kFloat, 32))},
        {"a chunk before the format", chunk("LIST", "INFOabcd") + wav(format(kPcm, 1, 8000, 16), samples(ramp, kPcm, 16)).substr(12)},
        {"data declared longer than the file", wav(format(kPcm, 1, 8000, 16), samples(ramp, kPcm, 16), 1000)},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The case with a chunk before the format drops the built file's 12-byte RIFF/WAVE header;
        // here it gets a new one whose size counts "WAVE" and every chunk after it.
        std::string file = c.file;
        if (file.compare(0, 4, "RIFF") != 0)
            file = "RIFF" + le32(std::uint32_t(file.size() + 4)) + "WAVE" + file;
        // The case declaring 1000 bytes of data holds only 6, so it must still give its 3 samples:
        // the reader takes what is there, not what is claimed.
        const WavResult r = read(file);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.pcm.rate, 8000u) << c.what;
        EXPECT_EQ(r.pcm.channels, 1) << c.what;
        ASSERT_EQ(r.pcm.samples.size(), 3u) << c.what;
        EXPECT_NEAR(r.pcm.samples[0], -16384, 256) << c.what;
        EXPECT_NEAR(r.pcm.samples[1], 0, 256) << c.what;
        EXPECT_NEAR(r.pcm.samples[2], 16384, 256) << c.what;
    }
}

// Two channels keep their interleaved samples as they are; six are averaged into one.
TEST(WavReader, StereoStaysStereoAndMoreChannelsAreMixedToOne)
{
    const WavResult stereo =
        read(wav(format(kPcm, 2, 44100, 16), le16(1000) + le16(std::uint16_t(-1000))));
    ASSERT_TRUE(stereo.ok);
    EXPECT_EQ(stereo.pcm.channels, 2);
    EXPECT_EQ(stereo.pcm.samples, (std::vector<std::int16_t>{1000, -1000}));
    // 600 in the first channel and 0 in the other five mix to 600 / 6 = 100.
    const WavResult six = read(wav(format(kPcm, 6, 48000, 16),
                                   le16(600) + le16(0) + le16(0) + le16(0) + le16(0) + le16(0)));
    ASSERT_TRUE(six.ok) << six.error;
    EXPECT_EQ(six.pcm.channels, 1);
    EXPECT_EQ(six.pcm.samples, (std::vector<std::int16_t>{100}));
}

// Past full scale clips to ±32767 (not -32768, so the two ends are symmetric), and NaN, which has
// no sign or size, becomes 0.
TEST(WavReader, FloatSamplesOutOfRangeAreClippedAndNaNIsSilence)
{
    const WavResult r =
        read(wav(format(kFloat, 1, 8000, 32), samples({4.0, -4.0, std::nan("")}, kFloat, 32)));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pcm.samples, (std::vector<std::int16_t>{32767, -32767, 0}));
}

// Every one of these is refused, and none makes the reader allocate what
// the header declares.
TEST(WavReader, FilesThatLieAreRefused)
{
    // Two valid 16-bit samples, 4 bytes, paired with each broken header, so each refusal comes
    // from the field under test and not from the data.
    const std::string pcm = samples({0.1, 0.2}, kPcm, 16);
    struct Case {
        const char* what;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {"empty", ""},
        {"not a WAV", "GIF89a this is a picture, honestly"},
        {"RIFF but not WAVE", "RIFF" + le32(4) + "AVI "},
        {"no format chunk", "RIFF" + le32(12) + "WAVE" + chunk("data", pcm)},
        {"no data chunk", "RIFF" + le32(28) + "WAVE" + chunk("fmt ", format(kPcm, 1, 8000, 16))},
        {"a format chunk cut short", "RIFF" + le32(20) + "WAVE" + "fmt " + le32(16) + "\x01\x00"},
        {"a format chunk of 8 bytes", wav(format(kPcm, 1, 8000, 16).substr(0, 8), pcm)},
        {"the absurd header: rate 0xFFFFFFFF, block align 65535",
         wav(format(kPcm, 1, 0xFFFFFFFF, 16, 65535), pcm)},
        {"zero channels", wav(format(kPcm, 0, 8000, 16), pcm)},
        {"65535 channels", wav(format(kPcm, 65535, 8000, 16), pcm)},
        {"rate 0", wav(format(kPcm, 1, 0, 16), pcm)},
        {"rate 1 GHz", wav(format(kPcm, 1, 1'000'000'000, 16), pcm)},
        {"block align that does not fit", wav(format(kPcm, 1, 8000, 16, 3), pcm)},
        {"block align 0", wav(format(kPcm, 1, 8000, 16, 0), pcm)},
        {"0 bits", wav(format(kPcm, 1, 8000, 0), pcm)},
        {"12 bits", wav(format(kPcm, 1, 8000, 12), pcm)},
        {"16-bit float", wav(format(kFloat, 1, 8000, 16), pcm)},
        {"compressed (ADPCM)", wav(format(2, 1, 8000, 4, 256), pcm)},
        {"extensible header too short", wav(format(0xFFFE, 1, 8000, 16), pcm)},
        {"extensible with a foreign sub-format", wav(extensible(kPcm, 1, 8000, 16, /*foreign*/ true), pcm)},
        {"data of less than one frame", wav(format(kPcm, 2, 8000, 16), "\x01\x02")},
        {"data chunk empty", wav(format(kPcm, 1, 8000, 16), "")},
        {"data declared 4 GB, half a frame there", wav(format(kPcm, 2, 8000, 16), "\x01", 0xFFFFFFFF)},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A refusal must come with a reason and leave no half-decoded samples behind.
        const WavResult r = read(c.file);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_TRUE(r.pcm.samples.empty()) << c.what;
    }
}

// A sound is a few seconds: one longer, or one whose samples would take
// too much memory to hold, is refused before it is decoded; one just
// within both limits plays.
TEST(WavReader, ASoundTooLongOrTooLargeToHoldIsRefused)
{
    using sound::kWavMaxPcmBytes;
    using sound::kWavMaxSeconds;
    // `frames` of silence, 16-bit.
    const auto silence = [](std::uint16_t channels, std::uint32_t rate, std::size_t frames) {
        // Zeros are silence in 16-bit PCM; each frame is channels × 2 bytes.
        return wav(format(kPcm, channels, rate, 16), std::string(frames * channels * 2, '\0'));
    };
    struct Case {
        const char* what;
        std::string file;
        bool ok;
        const char* error;
    };
    // A 16-bit stereo frame is 4 bytes, so this is the most frames the byte limit allows; the 96
    // kHz case takes the lesser of this and the time limit, so it sits at the edge of whichever
    // binds first.
    const std::size_t mostStereo96k = kWavMaxPcmBytes / 4;
    // clang-format off
    const Case cases[] = {
        {"the longest sound, 8 kHz", silence(1, 8000, 8000 * kWavMaxSeconds), true, ""},
        {"a frame longer", silence(1, 8000, 8000 * kWavMaxSeconds + 1), false, "longer than 5 seconds"},
        {"the longest sound, 96 kHz stereo", silence(2, 96000, std::min<std::size_t>(96000 * kWavMaxSeconds, mostStereo96k)), true, ""},
        {"five seconds of 192 kHz stereo", silence(2, 192000, 192000 * kWavMaxSeconds), false, "more than 2 MB of samples"},
        {"a 16 MB file, 6 channels mixed to one", silence(6, 48000, (16u << 20) / 12 - 100), false, "longer than 5 seconds"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The 16 MB six-channel file is (16 MiB / 12) - 100 frames, about 29 seconds at 48 kHz, so
        // it is expected to fail on length.
        const WavResult r = read(c.file);
        EXPECT_EQ(r.ok, c.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.error, c.error) << c.what;
        // Even a refused sound must not have produced more than the byte limit of samples.
        EXPECT_LE(r.pcm.bytes(), kWavMaxPcmBytes) << c.what;
    }
}

// The player reads only what is worth reading of a file; that prefix is
// judged exactly as the whole file would be, and a long file's is short.
TEST(WavReader, WhatIsWorthReadingIsJudgedAsTheWholeFile)
{
    // 800 samples at 8 kHz is a tenth of a second; the minute is 960000 bytes of 16-bit mono.
    const std::string tone = samples(std::vector<double>(800, 0.25), kPcm, 16);
    const std::string minute(8000 * 2 * 60, '\1');
    struct Case {
        const char* what;
        std::string file;
        // The most the worth-reading prefix may be; size_t(-1) sets no bound.
        std::size_t mostWorth;
    };
    // clang-format off
    const Case cases[] = {
        {"a sound, then a tag", wav(format(kPcm, 1, 8000, 16), tone) + chunk("LIST", "INFOabcd"), std::size_t(-1)},
        {"a minute", wav(format(kPcm, 1, 8000, 16), minute), 100'000},
        {"a minute declared, a sound there", wav(format(kPcm, 1, 8000, 16), tone, 8000 * 2 * 60), std::size_t(-1)},
        {"the data before the format", "RIFF" + le32(0) + "WAVE" + chunk("data", tone) + chunk("fmt ", format(kPcm, 1, 8000, 16)), std::size_t(-1)},
        {"a broken format", wav(format(kPcm, 1, 8000, 16, 0), minute), std::size_t(-1)},
        {"not a WAV", "ID3 and then some music", std::size_t(-1)},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The count reported may exceed the bytes given, so it is clamped to the file before the
        // prefix is read.
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.file.data());
        const std::size_t worth =
            std::min(sound::wavBytesWorthReading(bytes, c.file.size()), c.file.size());
        // For the minute, the prefix must stay under 100000 bytes yet still be refused with the
        // same error as the whole 960000-byte file, so it must carry the declared length.
        EXPECT_LE(worth, c.mostWorth) << c.what;
        const WavResult whole = read(c.file);
        const WavResult part = readWav(bytes, worth);
        // Result, reason and samples must all match, whether the file is accepted or refused.
        EXPECT_EQ(part.ok, whole.ok) << c.what;
        EXPECT_EQ(part.error, whole.error) << c.what;
        EXPECT_EQ(part.pcm.samples, whole.pcm.samples) << c.what;
    }
}

// The RIFF size of 0 does not stop the walk: the format chunk is still found, since the error
// names missing data and not a missing format.
TEST(WavReader, AChunkDeclaredLongerThanTheFileEndsTheWalk)
{
    // A junk chunk claims 4 GB: the walk stops there, within the file.
    const std::string file = "RIFF" + le32(0) + "WAVE" + chunk("fmt ", format(kPcm, 1, 8000, 16)) +
                             "junk" + le32(0xFFFFFFF0) + "data";
    // The trailing "data" lies inside the span the junk chunk claims, so it is never read as a
    // chunk.
    EXPECT_EQ(read(file).error, "no sound data");
}

} // namespace
