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

constexpr double kPeak = 0.89; // about -1 dBFS: loud, never clipped
constexpr double kShortest = 0.2, kLongest = 2.0;

Pcm synthesised(const synth::Samples& samples) { return Pcm{synth::kRate, samples}; }

// The recipe for each sound, by file name.
const std::map<std::string_view, std::function<Pcm()>>& recipes()
{
    static const std::map<std::string_view, std::function<Pcm()>> kRecipes = {
        {"hum.wav", [] { return synthesised(effects::hum()); }},
        {"sniff.wav", [] { return synthesised(effects::sniff()); }},
        {"laugh.wav", [] { return speak({"ha ha ha ha!", 85, 230, {"pitch", "300"}}); }},
        {"whistle.wav", [] { return synthesised(effects::whistle()); }},
        {"joke.wav", [] { return synthesised(effects::rimshot()); }},
        {"fart.wav", [] { return synthesised(effects::fart()); }},
        {"sneeze.wav", [] { return speak({"[[a:_: a::_: a'tSu:]]", 80, 150, {"pitch", "250"}}); }},
        {"hm.wav", [] { return synthesised(effects::hm()); }},
        {"yawn.wav", [] { return synthesised(effects::yawn()); }},
        {"crack.wav", [] { return synthesised(effects::crack()); }},
        {"snap.wav", [] { return synthesised(effects::snap()); }},
        {"scratch.wav", [] { return synthesised(effects::scratch()); }},
        {"click.wav", [] { return synthesised(effects::click()); }},
        {"knock.wav", [] { return synthesised(effects::knock()); }},
        {"snore.wav", [] { return synthesised(effects::snore()); }},
        {"fly.wav", [] { return synthesised(effects::flap()); }},
        {"ow.wav", [] { return speak({"Ow!", 85, 170, {"pitch", "300"}}); }},
        {"gulp.wav", [] { return synthesised(effects::gulp()); }},
        {"burp.wav", [] { return synthesised(effects::burp()); }},
        {"yes.wav", [] { return speak({"Yes!", 75, 150, {"pitch", "300"}}); }},
        {"oh.wav", [] { return speak({"Oh.", 45, 120, {"pitch", "250", "bend", "0.1,-400,0.4"}}); }},
        {"yeah.wav", [] { return speak({"Yeah!", 85, 140, {"pitch", "300"}}); }},
    };
    return kRecipes;
}

// Every sound leaves the same way: no offset, soft ends, within the
// length limits, normalised to one peak.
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
    double loudest = 0;
    for (double v : s)
        loudest = std::max(loudest, std::abs(v));
    const double quiet = loudest * 0.004;
    const auto first = std::find_if(s.begin(), s.end(), [quiet](double v) { return std::abs(v) > quiet; });
    const auto last = std::find_if(s.rbegin(), s.rend(), [quiet](double v) { return std::abs(v) > quiet; });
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
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : s)
            v *= kPeak / peak;
    return pcm;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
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
        if (!writeFile(folder + "/" + QString::fromUtf8(name.data(), int(name.size())), encodeWav(pcm)))
            return false;
    }
    if (!writeFile(defaultFolder + "/default.wav", encodeWav(finish(synthesised(effects::chime())))))
        return false;
    return writeFile(defaultFolder + "/sounds.qrc", "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n"
                                                    "<qresource prefix=\"/sounds\">\n"
                                                    "  <file>default.wav</file>\n"
                                                    "</qresource>\n</RCC>\n");
}

bool listSounds(const QString& folder)
{
    bool ok = true;
    std::printf("%-12s %8s %8s %6s\n", "file", "seconds", "peak", "dBFS");
    for (std::string_view name : assets::soundFiles()) {
        const Pcm pcm = readWav(folder + "/" + QString::fromUtf8(name.data(), int(name.size())));
        double peak = 0;
        for (double v : pcm.samples)
            peak = std::max(peak, std::abs(v));
        if (pcm.samples.empty())
            ok = false;
        std::printf("%-12.*s %8.3f %8.3f %6.1f\n", int(name.size()), name.data(), pcm.seconds(), peak,
                    peak > 0 ? 20 * std::log10(peak) : -99.0);
    }
    return ok;
}

} // namespace assetgen
