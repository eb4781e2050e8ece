// The 22 sounds beside the program and the built-in default sound: valid
// 16-bit mono PCM WAV, of a sensible length, loud and never clipped, and
// all about as loud as each other.
#include "assets/catalogue.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct WavFacts {
    bool valid = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    double seconds = 0;
    int peak = 0;            // largest sample magnitude
    int fullScale = 0;       // samples at the limit (clipped)
    double loudestDb = -200; // RMS of the loudest 50 ms, dBFS
};

// The RMS of the loudest 50 ms anywhere in the samples, in dBFS.
double loudestDb(const std::vector<int>& samples, int rate)
{
    const std::size_t window = static_cast<std::size_t>(0.05 * rate);
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double v = samples[i] / 32768.0;
        sum += v * v;
        if (i >= window) {
            const double old = samples[i - window] / 32768.0;
            sum -= old * old;
        }
        loudest = std::max(loudest, sum);
    }
    return loudest > 0 ? 10 * std::log10(loudest / double(window)) : -200;
}

WavFacts inspect(const QByteArray& b)
{
    WavFacts f;
    auto le32 = [&b](qsizetype at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
        return v;
    };
    auto le16 = [&b](qsizetype at) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                          (static_cast<std::uint8_t>(b[at + 1]) << 8));
    };
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE" ||
        le32(4) + 8 != std::uint32_t(b.size()))
        return f;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le32(at + 4);
        if (id == "fmt ") {
            f.format = le16(at + 8);
            f.channels = le16(at + 10);
            f.rate = static_cast<int>(le32(at + 12));
            f.bits = le16(at + 22);
        } else if (id == "data") {
            if (at + 8 + size > b.size() || f.bits != 16 || f.channels < 1 || f.rate <= 0)
                return f;
            std::vector<int> samples;
            for (qsizetype i = at + 8; i + 1 < at + 8 + size; i += 2) {
                const int v = static_cast<std::int16_t>(le16(i));
                samples.push_back(v);
                f.peak = std::max(f.peak, std::abs(v));
                if (v >= 32767 || v <= -32768)
                    ++f.fullScale;
            }
            f.seconds = double(size) / (2.0 * f.channels * f.rate);
            f.loudestDb = f.channels == 1 ? loudestDb(samples, f.rate) : -200;
            f.valid = true;
            return f;
        }
        at += 8 + size + (size & 1);
    }
    return f;
}

void expectGoodSound(const QByteArray& bytes, const std::string& name)
{
    SCOPED_TRACE(name);
    ASSERT_FALSE(bytes.isEmpty()) << "missing";
    const WavFacts f = inspect(bytes);
    ASSERT_TRUE(f.valid) << "not a readable WAV";
    EXPECT_EQ(f.format, 1) << "PCM";
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.bits, 16);
    EXPECT_GE(f.rate, 11025);
    EXPECT_GE(f.seconds, 0.1);
    EXPECT_LE(f.seconds, 3.0);
    EXPECT_GT(f.peak, 32768 / 4) << "far too quiet";
    EXPECT_EQ(f.fullScale, 0) << "clipped";
}

TEST(Sounds, EveryFileLiesBesideTheProgramAsPcmWav)
{
    const QString folder = QCoreApplication::applicationDirPath();
    for (std::string_view name : assets::soundFiles()) {
        QFile file(folder + "/" + QString::fromUtf8(name.data(), int(name.size())));
        expectGoodSound(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(),
                        std::string(name));
    }
}

TEST(Sounds, AllAreAboutAsLoudAsEachOther)
{
    // Judged by the loudest 50 ms of each: a whistle must not startle and
    // a click must still be heard. Peaks stay below -1 dBFS.
    const QString folder = QCoreApplication::applicationDirPath();
    double quietest = 0, loudest = -200;
    std::string quietName, loudName;
    for (std::string_view name : assets::soundFiles()) {
        QFile file(folder + "/" + QString::fromUtf8(name.data(), int(name.size())));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const WavFacts f = inspect(file.readAll());
        ASSERT_TRUE(f.valid) << name;
        EXPECT_LT(f.peak, 29205) << name << ": peak above -1 dBFS";
        if (f.loudestDb < quietest) {
            quietest = f.loudestDb;
            quietName = name;
        }
        if (f.loudestDb > loudest) {
            loudest = f.loudestDb;
            loudName = name;
        }
    }
    EXPECT_LE(loudest - quietest, 9.0)
        << loudName << " at " << loudest << " dBFS, " << quietName << " at " << quietest << " dBFS";
}

TEST(Sounds, LoudnessMeasureFindsTheLoudest50Ms)
{
    // A full-scale square wave of 50 ms is at 0 dBFS however it lies;
    // half its amplitude is 6 dB down, and 25 ms of it in silence 6 dB more.
    std::vector<int> square(11025, 0);
    for (std::size_t i = 3000; i < 3000 + 1102; ++i)
        square[i] = (i / 10) % 2 ? 32767 : -32767;
    EXPECT_NEAR(loudestDb(square, 22050), 0.0, 0.01);
    for (int& v : square)
        v /= 2;
    EXPECT_NEAR(loudestDb(square, 22050), -6.02, 0.02);
    std::fill(square.begin() + 3000 + 551, square.end(), 0);
    EXPECT_NEAR(loudestDb(square, 22050), -9.03, 0.02);
    EXPECT_LT(loudestDb(std::vector<int>(500, 0), 22050), -150);
}

TEST(Sounds, DefaultSoundIsEmbedded)
{
    QFile file(QString::fromUtf8(assets::kDefaultSoundResource.data(),
                                 int(assets::kDefaultSoundResource.size())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    expectGoodSound(file.readAll(), "default.wav");
}

TEST(Sounds, InspectorRejectsBrokenFiles)
{
    // The checks above are only as good as the inspector.
    EXPECT_FALSE(inspect(QByteArray()).valid);
    EXPECT_FALSE(inspect(QByteArray("RIFF\x04\0\0\0WAVE", 12)).valid);
    QByteArray truncated;
    QFile file(QCoreApplication::applicationDirPath() + "/yes.wav");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    truncated = file.readAll();
    truncated.chop(100);
    EXPECT_FALSE(inspect(truncated).valid);
}

} // namespace
