#include "effects.h"

#include <algorithm>
#include <cmath>

namespace assetgen::effects {

using namespace synth;

namespace {

// Pitch with a gentle vibrato.
Curve vibrato(Curve base, double rate, double depth)
{
    return [base, rate, depth](double t) {
        return base(t) * (1 + depth * std::sin(2 * M_PI * rate * t));
    };
}

// Glide between notes: (start time, frequency) points, smoothed.
Curve melody(std::vector<std::pair<double, double>> notes, double glide)
{
    return [notes, glide](double t) {
        double f = notes.front().second;
        for (std::size_t i = 1; i < notes.size(); ++i) {
            const double start = notes[i].first;
            if (t >= start) {
                const double x = std::min(1.0, (t - start) / glide);
                f = notes[i - 1].second * std::pow(notes[i].second / notes[i - 1].second, x);
            }
        }
        return f;
    };
}

} // namespace

Samples hum()
{
    // "Mm-mm-mmm": a closed-mouth hum, three notes up and down.
    const double length = 1.3;
    const Curve pitch =
        vibrato(melody({{0, 392}, {0.32, 330}, {0.6, 440}, {1.0, 415}}, 0.05), 5.5, 0.012);
    const Curve amp = [length](double t) {
        const double notes = 0.75 + 0.25 * std::cos(2 * M_PI * std::min(t, 0.64) / 0.32);
        return swell(t, length, 0.05, 0.3) * notes;
    };
    return voice(
        length, pitch, [](double) { return vowel('m'); }, amp, 0.04, 11);
}

Samples sniff()
{
    // Two quick sniffs and a longer one, air rushing in through the nose.
    Samples out = silence(0.75);
    const double starts[] = {0.0, 0.16, 0.36};
    const double lengths[] = {0.11, 0.11, 0.3};
    for (int i = 0; i < 3; ++i) {
        const double len = lengths[i];
        Samples s = noiseBand(
            len, 21 + i, [len](double t) { return lerp(1400, 2800, t / len); }, 1.4,
            [len](double t) { return swell(t, len, len * 0.3, len * 0.5); });
        mixIn(out, s, starts[i], i == 2 ? 0.9 : 1.0);
    }
    soften(out, 4000);
    return out;
}

Samples whistle()
{
    // A small creature whistling through its teeth: mostly breath, a band
    // of air that sings at the pitch, with a thin tone inside it that
    // wavers as a living whistle does. A slide up, a breath's break, then
    // a warbling fall, and the air trails off after the tone.
    const double length = 0.95;
    Noise wander(32);
    std::vector<double> drift(64);
    for (double& d : drift)
        d = wander.white();
    const Curve pitch = [drift, length](double t) {
        const double base = t < 0.28  ? 640 * std::pow(2.0, t / 0.28)
                            : t < 0.4 ? 1280.0
                                      : 1280 - 420 * (t - 0.4) / 0.55;
        const std::size_t i = std::min<std::size_t>(63, std::size_t(t / length * 63));
        return base * (1 + 0.02 * std::sin(2 * M_PI * 6 * t) + 0.008 * drift[i]);
    };
    const Curve amp = [length](double t) {
        const double dip = t > 0.3 && t < 0.42 ? 0.25 + 0.75 * std::abs(t - 0.36) / 0.06 : 1.0;
        return swell(t, length, 0.06, 0.25) * std::min(1.0, dip);
    };
    // The air: a narrow band at the pitch, and a wide hiss of breath
    // that starts a little before the tone and outlasts it.
    Samples out = noiseBand(
        length, 31, [&](double t) { return pitch(t); }, 9.0,
        [&](double t) { return 1.6 * amp(t); });
    mixIn(out,
          noiseBand(
              length, 33, [](double t) { return 2600 - 600 * t; }, 0.8,
              [length](double t) { return 0.22 * swell(t, length, 0.03, 0.4); }),
          0);
    mixIn(out, tone(length, pitch, [&](double t) { return 0.45 * amp(t); }), 0);
    soften(out, 3200);
    return out;
}

Samples rimshot()
{
    // "Ba-dum-tss": snare, low tom, then a ringing cymbal.
    Samples out = silence(1.3);
    const Samples snareBody = tone(
        0.2, [](double t) { return 220 - 60 * t; }, [](double t) { return hit(t, 0.002, 0.04); });
    const Samples snareRattle = noiseBand(
        0.25, 41, [](double) { return 3000.0; }, 0.8, [](double t) { return hit(t, 0.001, 0.06); });
    mixIn(out, snareBody, 0.0, 0.8);
    mixIn(out, snareRattle, 0.0, 1.2);
    const Samples tom = tone(
        0.4, [](double t) { return 95 + 60 * std::exp(-t / 0.05); },
        [](double t) { return hit(t, 0.002, 0.12); });
    mixIn(out, tom, 0.2, 1.0);
    mixIn(out,
          noiseBand(
              0.05, 42, [](double) { return 1200.0; }, 1.0,
              [](double t) { return hit(t, 0.001, 0.01); }),
          0.2, 0.5);
    // Cymbal: a cluster of inharmonic partials over bright noise.
    Samples cymbal = noiseBand(
        0.85, 43, [](double) { return 6500.0; }, 1.2, [](double t) { return hit(t, 0.002, 0.16); });
    for (double f : {3150.0, 4370.0, 5240.0, 6910.0, 8120.0})
        mixIn(cymbal,
              tone(
                  0.85, [f](double) { return f; },
                  [](double t) { return 0.08 * hit(t, 0.002, 0.2); }),
              0);
    mixIn(out, cymbal, 0.42, 0.6);
    return out;
}

Samples joke()
{
    // The pet's own punchline: "ba-dum-tss", and over the cymbal's ring a
    // cheeky snicker through the teeth, "hee-hee-hee", each one its own.
    Samples out = rimshot();
    struct Hee {
        double at, length, from, to, gain;
    };
    const Hee hees[] = {
        {0.0, 0.085, 820, 760, 0.9}, {0.12, 0.075, 880, 800, 1.0}, {0.23, 0.11, 840, 690, 0.8}};
    std::uint32_t seed = 47;
    for (const Hee& hee : hees) {
        Throat throat;
        throat.pitch = [hee](double t) {
            return hee.from * std::pow(hee.to / hee.from, t / hee.length);
        };
        throat.formants = [](double) { return blend(vowel('i'), vowel('e'), 0.3); };
        throat.voicing = [hee](double t) {
            return swell(t - 0.02, hee.length - 0.02, 0.015, 0.04);
        };
        throat.breath = [](double t) { return 0.8 * swell(t, 0.04, 0.008, 0.02) + 0.1; };
        throat.jitter = 0.015;
        throat.shimmer = 0.1;
        mixIn(out, creature(hee.length, throat, seed++), 0.62 + hee.at, 1.2 * hee.gain);
    }
    return out;
}

Samples fart()
{
    // A short comic raspberry: a buzzy low tone that wobbles and rises at
    // the end into a little "pip".
    const double length = 0.8;
    Noise jitter(51);
    std::vector<double> wobble(64);
    for (double& w : wobble)
        w = jitter.white();
    const Curve pitch = [wobble, length](double t) {
        const double k = t / length * 63;
        const std::size_t i = static_cast<std::size_t>(k);
        const double w = lerp(wobble[i], wobble[std::min<std::size_t>(i + 1, 63)], k - i);
        const double rise = t > 0.62 ? 1 + 1.4 * (t - 0.62) / 0.18 : 1.0;
        return (92 + 12 * w + 10 * std::sin(2 * M_PI * 3 * t)) * rise;
    };
    const Curve amp = [length](double t) {
        const double flutter = 0.75 + 0.25 * std::sin(2 * M_PI * 23 * t);
        return swell(t, length, 0.02, 0.12) * flutter;
    };
    Samples out = voice(
        length, pitch, [](double) { return vowel('u'); }, amp, 0.12, 52);
    Biquad low = Biquad::lowpass(900);
    for (double& s : out)
        s = low(s);
    return out;
}

Samples hm()
{
    // "Hm?": a little breath through the nose, then a hum that dips and
    // rises like a question.
    const double length = 0.72;
    Throat throat;
    throat.pitch = [](double t) {
        if (t < 0.32)
            return 330 - 45 * t / 0.32;
        return 285 + 170 * std::pow((t - 0.32) / 0.4, 1.6);
    };
    throat.formants = [](double) { return vowel('m'); };
    throat.voicing = [length](double t) { return swell(t - 0.05, length - 0.05, 0.05, 0.16); };
    throat.breath = [](double t) { return 0.5 * swell(t, 0.1, 0.02, 0.06) + 0.04; };
    throat.jitter = 0.01;
    throat.shimmer = 0.06;
    return creature(length, throat, 61);
}

Samples yawn()
{
    // A long, sleepy "haaah-oh": a breath, the pitch creaks up and sinks,
    // the mouth closes from "a" to "o", and it ends in a sigh.
    const double length = 1.75;
    Throat throat;
    throat.pitch = [](double t) {
        if (t < 0.5)
            return 360 + 190 * std::sin(M_PI / 2 * t / 0.5);
        return 550 - 300 * std::pow(std::min(1.0, (t - 0.5) / 1.1), 0.8);
    };
    throat.formants = [](double t) {
        return blend(vowel('a'), vowel('o'), std::clamp((t - 0.6) / 0.8, 0.0, 1.0));
    };
    throat.voicing = [](double t) { return swell(t - 0.12, 1.35, 0.22, 0.45); };
    throat.breath = [length](double t) {
        return 0.6 * swell(t, 0.3, 0.06, 0.2) + 0.22 +
               0.45 * swell(t - 1.25, length - 1.25, 0.15, 0.3);
    };
    throat.jitter = 0.02; // sleepy, a little creaky
    throat.shimmer = 0.12;
    Samples out = creature(length, throat, 71);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= swell(double(i) / kRate, length, 0.08, 0.25);
    return out;
}

Samples laugh()
{
    // A giggle of five "ha"s, each its own: pitch, length, breath and
    // strength differ, the last trails off, and a quick in-breath ends it.
    struct Ha {
        double at, h, vowel, from, to, gain, open;
    };
    // clang-format off
    const Ha has[] = {
        {0.00, 0.05, 0.12, 560, 500, 0.85, 0.0},
        {0.20, 0.035, 0.10, 660, 575, 1.00, 0.3},
        {0.37, 0.045, 0.115, 610, 540, 0.95, 0.1},
        {0.555, 0.03, 0.09, 560, 480, 0.80, 0.4},
        {0.71, 0.055, 0.17, 520, 390, 0.70, 0.2},
    };
    // clang-format on
    Samples out = silence(1.2);
    std::uint32_t seed = 31;
    for (const Ha& ha : has) {
        const double length = ha.h + ha.vowel + 0.03;
        Throat throat;
        throat.pitch = [ha](double t) {
            const double x = std::clamp((t - ha.h) / ha.vowel, 0.0, 1.0);
            return ha.from * std::pow(ha.to / ha.from, x);
        };
        throat.formants = [ha](double) { return blend(vowel('a'), vowel('e'), ha.open); };
        throat.voicing = [ha](double t) {
            return swell(t - ha.h * 0.7, ha.vowel + ha.h * 0.3, 0.02, 0.05);
        };
        throat.breath = [ha](double t) {
            return 0.85 * swell(t, ha.h + 0.02, 0.008, 0.025) + 0.07;
        };
        throat.jitter = 0.016;
        throat.shimmer = 0.1;
        mixIn(out, creature(length, throat, seed++), ha.at, ha.gain);
    }
    // The in-breath: a hiss through an "ee", with a tiny squeak in it.
    const double gasp = 0.16;
    Throat in;
    in.pitch = [](double t) { return 880 + 300 * t; };
    in.formants = [](double) { return vowel('i'); };
    in.voicing = [gasp](double t) { return 0.18 * swell(t, gasp, 0.05, 0.08); };
    in.breath = [gasp](double t) { return swell(t, gasp, 0.04, 0.07); };
    in.jitter = 0.02;
    mixIn(out, creature(gasp, in, 39), 0.98, 0.55);
    return out;
}

Samples sneeze()
{
    // "Ah... ahh... tchoo!": two rising, breathy in-breaths, a held
    // moment, then the burst and a falling "oo".
    Samples out = silence(1.3);
    struct Ah {
        double at, length, from, to, gain;
    };
    const Ah ahs[] = {{0.0, 0.24, 430, 560, 0.6}, {0.34, 0.33, 500, 760, 0.85}};
    std::uint32_t seed = 41;
    for (const Ah& ah : ahs) {
        Throat throat;
        throat.pitch = [ah](double t) {
            return ah.from * std::pow(ah.to / ah.from, t / ah.length);
        };
        throat.formants = [](double) { return vowel('a'); };
        throat.voicing = [ah](double t) {
            return 0.8 * swell(t - 0.03, ah.length - 0.03, ah.length * 0.6, 0.04);
        };
        throat.breath = [ah](double t) { return 0.65 * swell(t, ah.length, 0.03, 0.06); };
        throat.jitter = 0.018;
        throat.shimmer = 0.12;
        mixIn(out, creature(ah.length, throat, seed++), ah.at, ah.gain);
    }
    const double burst = 0.81;
    // The "tch": a sharp, bright rush of air.
    mixIn(out,
          noiseBand(
              0.16, 45, [](double t) { return 4200 - 6000 * t; }, 0.8,
              [](double t) { return hit(t, 0.002, 0.035); }),
          burst, 1.3);
    // The "oo": voice and breath together, falling away.
    const double oo = 0.42;
    Throat throat;
    throat.pitch = [](double t) { return 760 * std::pow(0.5, t / 0.35); };
    throat.formants = [](double t) {
        return blend(vowel('i'), vowel('u'), std::min(1.0, t / 0.08));
    };
    throat.voicing = [oo](double t) { return swell(t - 0.015, oo - 0.015, 0.01, 0.25); };
    throat.breath = [](double t) { return 0.9 * hit(t, 0.005, 0.09) + 0.15; };
    throat.jitter = 0.02;
    throat.shimmer = 0.12;
    mixIn(out, creature(oo, throat, 46), burst + 0.01, 1.0);
    return out;
}

Samples crack()
{
    // An eggshell cracking: two clusters of sharp crackles.
    Samples out = silence(0.6);
    Noise pick(81);
    const double clusters[] = {0.0, 0.28};
    int seed = 82;
    for (double start : clusters) {
        for (int i = 0; i < 6; ++i) {
            const double at = start + pick.uniform() * 0.12;
            const double len = 0.004 + pick.uniform() * 0.01;
            const double centre = 2500 + pick.uniform() * 3000;
            const Samples tick = noiseBand(
                len + 0.03, seed++, [centre](double) { return centre; }, 1.5,
                [len](double t) { return hit(t, 0.0005, len); });
            mixIn(out, tick, at, 0.6 + 0.4 * pick.uniform());
        }
        mixIn(out,
              tone(
                  0.06, [](double) { return 900.0; },
                  [](double t) { return 0.25 * hit(t, 0.001, 0.012); }),
              start);
    }
    return out;
}

Samples snap()
{
    // One crisp snap.
    Samples out = silence(0.3);
    mixIn(out,
          noiseBand(
              0.14, 91, [](double) { return 2400.0; }, 1.8,
              [](double t) { return hit(t, 0.0008, 0.026); }),
          0.01);
    mixIn(out,
          tone(
              0.1, [](double) { return 1650.0; },
              [](double t) { return 0.4 * hit(t, 0.0005, 0.02); }),
          0.01);
    return out;
}

Samples scratch()
{
    // Claws scraping at the shell from inside: three grainy strokes.
    Samples out = silence(0.85);
    Noise grains(101);
    const double starts[] = {0.0, 0.26, 0.5};
    for (int s = 0; s < 3; ++s) {
        const double len = 0.2;
        Samples stroke = noiseBand(
            len, 102 + s, [len](double t) { return lerp(2600, 4200, t / len); }, 1.2,
            [len](double t) { return swell(t, len, 0.03, 0.06); });
        // Grain: the claw catches and slips.
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            const double t = double(i) / kRate;
            stroke[i] *=
                0.45 + 0.55 * std::abs(std::sin(2 * M_PI * 55 * t + grains.uniform() * 0.8));
        }
        mixIn(out, stroke, starts[s], s == 1 ? 0.85 : 1.0);
    }
    soften(out, 6000);
    return out;
}

Samples click()
{
    // A small, clean click: press and release, each with a short ring of
    // the shell, so that it is heard beside the other sounds.
    Samples out = silence(0.25);
    mixIn(out,
          noiseBand(
              0.05, 111, [](double) { return 3200.0; }, 2.0,
              [](double t) { return hit(t, 0.0003, 0.006); }),
          0.005);
    mixIn(out,
          tone(
              0.05, [](double) { return 2100.0; },
              [](double t) { return 0.5 * hit(t, 0.0003, 0.012); }),
          0.005);
    mixIn(out,
          noiseBand(
              0.05, 112, [](double) { return 4200.0; }, 2.0,
              [](double t) { return 0.6 * hit(t, 0.0003, 0.005); }),
          0.075);
    mixIn(out,
          tone(
              0.05, [](double) { return 2600.0; },
              [](double t) { return 0.3 * hit(t, 0.0003, 0.01); }),
          0.075);
    return out;
}

Samples knock()
{
    // Knock, knock, knock: a beak tapping on the shell, hollow and woody.
    Samples out = silence(0.65);
    const double starts[] = {0.0, 0.17, 0.34};
    for (int i = 0; i < 3; ++i) {
        const double g = i == 2 ? 1.0 : 0.85;
        mixIn(out,
              tone(
                  0.15, [](double t) { return 430 - 40 * t; },
                  [](double t) { return hit(t, 0.001, 0.03); }),
              starts[i], g);
        mixIn(out,
              tone(
                  0.1, [](double) { return 980.0; },
                  [](double t) { return 0.4 * hit(t, 0.001, 0.015); }),
              starts[i], g);
        mixIn(out,
              noiseBand(
                  0.02, 121 + i, [](double) { return 2000.0; }, 1.0,
                  [](double t) { return 0.6 * hit(t, 0.0005, 0.004); }),
              starts[i], g);
    }
    return out;
}

Samples snore()
{
    // A small creature's snore: a slow breath in through the nose whose
    // soft palate flutters (a low, rattling voice with lots of air), then
    // a long breath out through a loose mouth, a "pfff" of air with a
    // little voice in it. No tone stands alone: it is all breath.
    Samples out = silence(1.8);
    const double inLength = 0.95;
    Throat in;
    in.pitch = [](double t) { return 62 + 14 * t; };
    in.formants = [](double t) {
        return blend(vowel('r'), vowel('u'), std::clamp(t / 0.95, 0.0, 1.0));
    };
    // The flutter: the palate opens and shuts some 28 times a second.
    in.voicing = [inLength](double t) {
        const double flutter = 0.55 + 0.45 * std::sin(2 * M_PI * 28 * t);
        return 0.8 * swell(t, inLength, 0.45, 0.15) * flutter;
    };
    in.breath = [inLength](double t) { return 0.55 * swell(t, inLength, 0.35, 0.2); };
    in.jitter = 0.03;
    in.shimmer = 0.2;
    in.size = 1.3;
    Samples rumble = creature(inLength, in, 132);
    Biquad low = Biquad::lowpass(1400);
    for (double& v : rumble)
        v = low(v);
    mixIn(out, rumble, 0.0, 1.0);
    // The nose's hiss over the in-breath.
    mixIn(out,
          noiseBand(
              inLength, 134, [](double t) { return 1500 + 500 * t; }, 1.2,
              [inLength](double t) { return 0.12 * swell(t, inLength, 0.4, 0.2); }),
          0.0);
    // The breath out: air through lips, a soft voice under it fading.
    const double outLength = 0.72;
    Throat outBreath;
    outBreath.pitch = [](double t) { return 150 - 40 * t; };
    outBreath.formants = [](double t) {
        return blend(vowel('o'), vowel('u'), std::clamp(t / 0.6, 0.0, 1.0));
    };
    outBreath.voicing = [outLength](double t) { return 0.25 * swell(t, outLength, 0.08, 0.5); };
    outBreath.breath = [outLength](double t) { return 0.9 * swell(t, outLength, 0.1, 0.45); };
    outBreath.jitter = 0.025;
    outBreath.shimmer = 0.15;
    Samples puff = creature(outLength, outBreath, 133);
    soften(puff, 2200);
    mixIn(out, puff, 1.02, 0.9);
    // A sleeper's breath is soft: no hiss above the nose's.
    soften(out, 3800);
    return out;
}

Samples flap()
{
    // Wings beating: three soft whooshes, each with a low thump.
    Samples out = silence(0.75);
    const double starts[] = {0.0, 0.2, 0.4};
    for (int i = 0; i < 3; ++i) {
        const double len = 0.22;
        mixIn(out,
              noiseBand(
                  len, 141 + i, [len](double t) { return lerp(900, 350, t / len); }, 0.9,
                  [len](double t) { return swell(t, len, 0.05, 0.15); }),
              starts[i], 1.0);
        mixIn(out,
              tone(
                  0.12, [](double) { return 75.0; },
                  [](double t) { return 0.5 * hit(t, 0.01, 0.04); }),
              starts[i] + 0.04);
    }
    soften(out, 1400);
    return out;
}

Samples gulp()
{
    // "Glup": the tongue lets go with a wet click, the throat swallows
    // with a short, closed "ulp" of a small voice, and a bubble of air
    // follows it down.
    Samples out = silence(0.5);
    // The wet click: a burst of noise, low and short.
    mixIn(out,
          noiseBand(
              0.03, 151, [](double t) { return 1500 - 20000 * t; }, 1.6,
              [](double t) { return 0.9 * hit(t, 0.0008, 0.008); }),
          0.0);
    // The swallow: a voiced "ulp" whose throat closes as the pitch falls.
    const double ulp = 0.16;
    Throat throat;
    throat.pitch = [](double t) { return 330 * std::pow(0.55, std::min(t, 0.12) / 0.12); };
    throat.formants = [](double t) {
        return blend(vowel('o'), vowel('u'), std::clamp(t / 0.1, 0.0, 1.0));
    };
    throat.voicing = [ulp](double t) { return swell(t, ulp, 0.01, 0.07); };
    throat.breath = [ulp](double t) { return 0.35 * swell(t, ulp, 0.005, 0.05); };
    throat.jitter = 0.02;
    throat.shimmer = 0.12;
    throat.size = 1.4;
    mixIn(out, creature(ulp, throat, 152), 0.012, 1.0);
    // The bubble: a resonance that rises as the air slips down.
    mixIn(out,
          noiseBand(
              0.09, 153, [](double t) { return 420 * std::pow(2.4, t / 0.08); }, 7.0,
              [](double t) { return 1.4 * swell(t, 0.09, 0.01, 0.06); }),
          0.2);
    mixIn(out,
          tone(
              0.09, [](double t) { return 420 * std::pow(2.4, t / 0.08); },
              [](double t) { return 0.35 * swell(t, 0.09, 0.01, 0.06); }),
          0.2);
    soften(out, 4500);
    return out;
}

Samples burp()
{
    // A small, round burp: a rough low voice saying "urp".
    const double length = 0.6;
    Noise rough(161);
    std::vector<double> jitter(128);
    for (double& j : jitter)
        j = rough.white();
    const Curve pitch = [jitter, length](double t) {
        const std::size_t i =
            std::min<std::size_t>(127, static_cast<std::size_t>(t / length * 127));
        return (128 - 30 * t / length) * (1 + 0.07 * jitter[i]);
    };
    const Curve amp = [length](double t) {
        const double rattle = 0.8 + 0.2 * std::sin(2 * M_PI * 31 * t);
        return swell(t, length, 0.02, 0.18) * rattle;
    };
    return voice(
        length, pitch, [](double t) { return blend(vowel('r'), vowel('o'), t / 0.6); }, amp, 0.15,
        162);
}

Samples chime()
{
    // Two soft bell notes, high then lower.
    Samples out = silence(0.8);
    for (auto [at, f] : {std::pair{0.0, 1318.5}, std::pair{0.16, 1046.5}}) {
        mixIn(out,
              tone(
                  0.6, [f](double) { return f; }, [](double t) { return hit(t, 0.004, 0.18); }),
              at);
        mixIn(out,
              tone(
                  0.4, [f](double) { return 2.76 * f; },
                  [](double t) { return 0.15 * hit(t, 0.002, 0.06); }),
              at);
    }
    return out;
}

} // namespace assetgen::effects
