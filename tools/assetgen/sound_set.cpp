#include "sound_set.h"

#include "assets/catalogue.h"
#include "effects.h"
#include "voice.h"
#include "wav.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace assetgen {
namespace {

// Every sound is about as loud as the next: the loudest 50 ms of each
// (the "RMS Pk" of sox stats) is brought to kLoud, and the peaks stay
// below kPeak. A sharp sound (a click, a snap) whose peak would pass
// kPeak before its body reaches kFloor is rounded by a soft limiter
// rather than left too faint to hear.
constexpr double kLoud = -14.0;  // dBFS, the loudest 50 ms
constexpr double kFloor = -19.0; // dBFS, the least a sharp sound gets
constexpr double kPeak = 0.84;   // about -1.5 dBFS: never clipped
constexpr double kWindow = 0.05; // seconds
constexpr double kShortest = 0.2, kLongest = 2.0;

Pcm synthesised(const synth::Samples& samples)
{
    return Pcm{synth::kRate, samples};
}

// The recipe for each sound, by file name.
const std::map<std::string_view, std::function<Pcm()>>& recipes()
{
    // clang-format off
    static const std::map<std::string_view, std::function<Pcm()>> kRecipes = {
        {"hum.wav", [] { return synthesised(effects::hum()); }},
        {"sniff.wav", [] { return synthesised(effects::sniff()); }},
        {"laugh.wav", [] { return synthesised(effects::laugh()); }},
        {"whistle.wav", [] { return synthesised(effects::whistle()); }},
        {"joke.wav", [] { return synthesised(effects::joke()); }},
        {"fart.wav", [] { return synthesised(effects::fart()); }},
        {"sneeze.wav", [] { return synthesised(effects::sneeze()); }},
        {"hm.wav", [] { return synthesised(effects::hm()); }},
        {"yawn.wav", [] { return synthesised(effects::yawn()); }},
        {"crack.wav", [] { return synthesised(effects::crack()); }},
        {"snap.wav", [] { return synthesised(effects::snap()); }},
        {"scratch.wav", [] { return synthesised(effects::scratch()); }},
        {"click.wav", [] { return synthesised(effects::click()); }},
        {"knock.wav", [] { return synthesised(effects::knock()); }},
        {"snore.wav", [] { return synthesised(effects::snore()); }},
        {"fly.wav", [] { return synthesised(effects::flap()); }},
        {"ow.wav", [] { return speak({"Ow!", 0.7, 650, {"bend", "0.15,-250,0.25"}}); }},
        {"gulp.wav", [] { return synthesised(effects::gulp()); }},
        {"burp.wav", [] { return synthesised(effects::burp()); }},
        {"yes.wav", [] { return speak({"Yes!", 0.85, 650, {}}); }},
        {"oh.wav", [] { return speak({"Oh.", 0.5, 550, {"bend", "0.08,-300,0.3"}}); }},
        {"yeah.wav", [] { return speak({"Yeah!", 0.8, 650, {}}); }},
    };
    // clang-format on
    return kRecipes;
}

double peakOf(const std::vector<double>& s)
{
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// The RMS of the loudest 50 ms anywhere in the sound (a sliding window;
// a sound shorter than that counts as padded with silence).
double loudestWindow(const std::vector<double>& s, int rate)
{
    const std::size_t window = static_cast<std::size_t>(kWindow * rate);
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= window)
            sum -= s[i - window] * s[i - window];
        loudest = std::max(loudest, sum);
    }
    return window > 0 ? std::sqrt(std::max(0.0, loudest) / double(window)) : 0.0;
}

// Every sound leaves the same way: no offset, soft ends, within the
// length limits, brought to one loudness.
Pcm finish(Pcm pcm)
{
    std::vector<double>& s = pcm.samples;
    if (s.empty())
        return pcm;
    double mean = 0;
    for (double v : s)
        mean += v;
    mean /= double(s.size());
    for (double& v : s)
        v -= mean;
    // Trim near-silence at both ends, so every sound starts at once.
    const double quiet = peakOf(s) * 0.004;
    const auto first =
        std::find_if(s.begin(), s.end(), [quiet](double v) { return std::abs(v) > quiet; });
    const auto last =
        std::find_if(s.rbegin(), s.rend(), [quiet](double v) { return std::abs(v) > quiet; });
    if (first != s.end())
        s = std::vector<double>(first, last.base());
    const std::size_t longest = static_cast<std::size_t>(kLongest * pcm.rate);
    if (s.size() > longest)
        s.resize(longest);
    const std::size_t fadeIn = static_cast<std::size_t>(0.003 * pcm.rate);
    const std::size_t fadeOut = std::min(s.size() / 4, static_cast<std::size_t>(0.02 * pcm.rate));
    for (std::size_t i = 0; i < fadeIn && i < s.size(); ++i)
        s[i] *= double(i) / double(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        s[s.size() - 1 - i] *= double(i) / double(fadeOut);
    const std::size_t shortest = static_cast<std::size_t>(kShortest * pcm.rate) + 1;
    if (s.size() < shortest)
        s.resize(shortest, 0.0);
    const double peak = peakOf(s);
    const double loudest = loudestWindow(s, pcm.rate);
    if (peak <= 0 || loudest <= 0)
        return pcm;
    const double wanted = std::pow(10.0, kLoud / 20) / loudest;
    if (peak * wanted <= kPeak) {
        for (double& v : s)
            v *= wanted;
        return pcm;
    }
    const double atPeak = kPeak / peak;
    if (20 * std::log10(loudest * atPeak) >= kFloor) {
        for (double& v : s)
            v *= atPeak;
        return pcm;
    }
    // Drive a soft limiter just hard enough to reach kFloor.
    const auto limited = [&s](double drive) {
        std::vector<double> out(s);
        for (double& v : out)
            v = kPeak * std::tanh(drive * v / kPeak);
        return out;
    };
    const double floor = std::pow(10.0, kFloor / 20);
    double low = atPeak, high = 64 * atPeak;
    for (int i = 0; i < 40; ++i) {
        const double mid = std::sqrt(low * high);
        (loudestWindow(limited(mid), pcm.rate) < floor ? low : high) = mid;
    }
    s = limited(high);
    return pcm;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool writeSounds(const QString& folder, const QString& defaultFolder)
{
    QDir().mkpath(folder);
    QDir().mkpath(defaultFolder);
    for (std::string_view name : assets::soundFiles()) {
        const auto recipe = recipes().find(name);
        if (recipe == recipes().end()) {
            std::fprintf(stderr, "assetgen: no recipe for %.*s\n", int(name.size()), name.data());
            return false;
        }
        const Pcm pcm = finish(recipe->second());
        if (pcm.samples.empty())
            return false;
        if (!writeFile(folder + "/" + QString::fromUtf8(name.data(), int(name.size())),
                       encodeWav(pcm)))
            return false;
    }
    if (!writeFile(defaultFolder + "/default.wav",
                   encodeWav(finish(synthesised(effects::chime())))))
        return false;
    return writeFile(defaultFolder + "/sounds.qrc", "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n"
                                                    "<qresource prefix=\"/sounds\">\n"
                                                    "  <file>default.wav</file>\n"
                                                    "</qresource>\n</RCC>\n");
}

bool listSounds(const QString& folder)
{
    bool ok = true;
    std::printf("%-12s %8s %8s %10s\n", "file", "seconds", "peak dB", "loudest dB");
    for (std::string_view name : assets::soundFiles()) {
        const Pcm pcm = readWav(folder + "/" + QString::fromUtf8(name.data(), int(name.size())));
        const double peak = peakOf(pcm.samples);
        const double loudest = loudestWindow(pcm.samples, pcm.rate);
        if (pcm.samples.empty())
            ok = false;
        std::printf("%-12.*s %8.3f %8.1f %10.1f\n", int(name.size()), name.data(), pcm.seconds(),
                    peak > 0 ? 20 * std::log10(peak) : -99.0,
                    loudest > 0 ? 20 * std::log10(loudest) : -99.0);
    }
    return ok;
}

} // namespace assetgen
