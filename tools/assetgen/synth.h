// A small synthesiser for the sound effects: seeded noise, filters,
// envelopes, and a formant voice (a harmonic source shaped by three moving
// resonances) for the hums, yawns and burps. Everything is deterministic:
// the same recipe always gives the same samples.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen::synth {

inline constexpr int kRate = 22050;
using Samples = std::vector<double>;
using Curve = std::function<double(double)>; // value at time t (seconds)

class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    double white(); // -1 .. 1
    double uniform() { return (white() + 1) / 2; }

private:
    std::uint32_t m_state;
};

// Second-order filter sections (the usual audio cookbook forms).
class Biquad {
public:
    static Biquad lowpass(double freq, double q = 0.707);
    static Biquad highpass(double freq, double q = 0.707);
    static Biquad bandpass(double freq, double q); // 0 dB at the centre
    double operator()(double x);
    // Keeps the state, changes the response (for moving filters).
    void retune(const Biquad& shape);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

Samples silence(double seconds);
// Adds `part` into `track` starting at `at` seconds, growing it as needed.
void mixIn(Samples& track, const Samples& part, double at, double gain = 1.0);
// Attack-decay envelope: rises over `attack`, then falls exponentially with
// time constant `decay`.
double hit(double t, double attack, double decay);
// Smooth 0 -> 1 -> 0 over [0, length] with the given ramps.
double swell(double t, double length, double rampIn, double rampOut);
double lerp(double a, double b, double f);

// Sine sweep from f0 to f1 (exponential glide) with an envelope.
Samples tone(double seconds, const Curve& freq, const Curve& amp);
// White noise through a band-pass whose centre may move.
Samples noiseBand(double seconds, std::uint32_t seed, const Curve& centre, double q,
                  const Curve& amp);

// Two low-pass sections: takes the hiss off noise.
void soften(Samples& samples, double cutoff);

struct Formants {
    std::array<double, 3> freq;
    std::array<double, 3> gain;
};
// A voice: pitch curve, formant curve, loudness, and breathiness 0..1.
Samples voice(double seconds, const Curve& pitch, const std::function<Formants(double)>& formants,
              const Curve& amp, double breath, std::uint32_t seed);
// A living voice for the pet's own noises (laughs, sneezes, yawns):
// a band-limited glottal source whose pitch wanders from cycle to cycle
// (jitter) and whose strength does too (shimmer), breath that puffs with
// each cycle and can sound alone (an "h", an in-breath), and four
// resonances of a small throat. Voicing and breath are curves, so one
// call makes a whole syllable from its "h" to its fading vowel.
struct Throat {
    Curve pitch;                              // Hz, before jitter
    std::function<Formants(double)> formants; // the mouth's shape
    Curve voicing;                            // 0..1, the tone's strength
    Curve breath;                             // 0..1, the breath's strength
    double jitter = 0.012;                    // cycle-to-cycle pitch wander
    double shimmer = 0.08;                    // cycle-to-cycle strength wander
    double size = 1.25;                       // formant lift: a small creature
};
Samples creature(double seconds, const Throat& throat, std::uint32_t seed);

// Vowel shapes for the voice.
Formants vowel(char which); // 'a' (father), 'o', 'u', 'e', 'i' (see), 'm' (hum), 'r' (burp)
Formants blend(const Formants& a, const Formants& b, double f);

} // namespace assetgen::synth
