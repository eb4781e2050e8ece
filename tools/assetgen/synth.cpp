/*
 * Generates deterministic mono audio at kRate samples per second. An xorshift noise source and
 * second-order filters are the building blocks that tone, noiseBand, voice and creature run sample
 * by sample, reading their Curve arguments at each sample's time in seconds. Moving filters keep
 * their history and swap only their coefficients through retune every 32 samples, so a sweep
 * changes smoothly without restarting. hit, swell and lerp return plain gains for callers to build
 * curves from, and silence and mixIn assemble a track by adding parts at given times.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

// Three shift-xors step the 32-bit state, and dividing by 2^31 maps 0 .. 2^32-1 onto 0 .. 2 before
// 1 is subtracted, so results lie in [-1, 1). The xorshift step never turns a non-zero state into
// zero, which is why the constructor replaces a zero seed with 1.
double Noise::white()
{
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state / 2147483648.0 - 1.0;
}

namespace {
struct Cookbook {
    double w, cs, alpha;
    Cookbook(double freq, double q)
    {
        // Frequency is clamped to 10 Hz .. 0.45 × kRate (9922.5 Hz at 22050) before it becomes
        // radians per sample, which keeps w inside (0, π) even when a curve strays high. For
        // example, 1000 Hz gives w ≈ 0.285.
        w = 2 * M_PI * std::clamp(freq, 10.0, kRate * 0.45) / kRate;
        cs = std::cos(w);
        // alpha sets the bandwidth: a larger q gives a smaller alpha and a narrower response, and
        // q must be positive.
        alpha = std::sin(w) / (2 * q);
    }
};
} // namespace

// All three shapes share a1 and a2 and differ only in the numerator. Every coefficient is divided
// by a0, so operator() needs no a0 term. For this lowpass, (b0+b1+b2)/(1+a1+a2) works out to
// 2(1-cs)/2(1-cs) = 1, which is unity gain at DC.
Biquad Biquad::lowpass(double freq, double q)
{
    const Cookbook c(freq, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    f.b0 = (1 - c.cs) / 2 / a0;
    f.b1 = (1 - c.cs) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * c.cs / a0;
    f.a2 = (1 - c.alpha) / a0;
    return f;
}

// The numerator mirrors the lowpass with the sign of cs flipped, so b0+b1+b2 = 0 and DC is removed
// completely.
Biquad Biquad::highpass(double freq, double q)
{
    const Cookbook c(freq, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    f.b0 = (1 + c.cs) / 2 / a0;
    f.b1 = -(1 + c.cs) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * c.cs / a0;
    f.a2 = (1 - c.alpha) / a0;
    return f;
}

Biquad Biquad::bandpass(double freq, double q)
{
    const Cookbook c(freq, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    // b1 = 0 and b2 = -b0 put zeros at DC and at Nyquist, and at the centre frequency the gain is
    // 1.
    f.b0 = c.alpha / a0;
    f.b1 = 0;
    f.b2 = -c.alpha / a0;
    f.a1 = -2 * c.cs / a0;
    f.a2 = (1 - c.alpha) / a0;
    return f;
}

double Biquad::operator()(double x)
{
    // The output uses the last two inputs and outputs held in x1, x2, y1 and y2, so each call must
    // receive the next sample of one continuous signal.
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// Only the five coefficients are copied; x1..y2 stay as they are. A filter that is re-designed
// every 32 samples therefore continues from its history instead of restarting from silence.
void Biquad::retune(const Biquad& shape)
{
    b0 = shape.b0;
    b1 = shape.b1;
    b2 = shape.b2;
    a1 = shape.a1;
    a2 = shape.a2;
}

Samples silence(double seconds)
{
    // The length is truncated: 0.5 s at 22050 Hz gives 11025 samples.
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

void mixIn(Samples& track, const Samples& part, double at, double gain)
{
    // A negative start clamps to sample 0, and the start index is truncated, so at = 0.1 gives
    // sample 2205. The track only grows, and parts add, so overlapping parts sum and can go past
    // ±1.
    const std::size_t start = static_cast<std::size_t>(std::max(0.0, at) * kRate);
    if (track.size() < start + part.size())
        track.resize(start + part.size(), 0.0);
    for (std::size_t i = 0; i < part.size(); ++i)
        track[start + i] += gain * part[i];
}

double hit(double t, double attack, double decay)
{
    // The envelope is zero before the start, rises linearly to 1 over attack, and then decays as
    // e^(-(t-attack)/decay), reaching about 0.37 one decay after the peak. An attack of 0 goes
    // straight to the decay and skips the division.
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double swell(double t, double length, double rampIn, double rampOut)
{
    // Each ramp fraction runs from 0 to 1, with a zero-length ramp counted as already complete,
    // and is shaped by 0.5 - 0.5·cos(πx). The product is 1 between the ramps. For example, with
    // length 1, rampIn 0.2 and t 0.1, in = 0.5 gives 0.5 and out gives 1, so the result is 0.5.
    if (t < 0 || t > length)
        return 0;
    const double in = rampIn > 0 ? std::min(1.0, t / rampIn) : 1.0;
    const double out = rampOut > 0 ? std::min(1.0, (length - t) / rampOut) : 1.0;
    // Raised-cosine ramps: no clicks.
    auto smooth = [](double x) { return 0.5 - 0.5 * std::cos(M_PI * x); };
    return smooth(in) * smooth(out);
}

double lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

namespace {
// A part that is cut off while still sounding would click: its last few
// milliseconds always fade to nothing.
void endSoftly(Samples& part)
{
    // At 22050 Hz the fade lasts 88 samples, and a part shorter than that fades over its whole
    // length. The final sample (i = 0) is multiplied by 0 and ends exactly at silence.
    const std::size_t fade = std::min(part.size(), static_cast<std::size_t>(0.004 * kRate));
    for (std::size_t i = 0; i < fade; ++i)
        part[part.size() - 1 - i] *= double(i) / double(fade);
}
} // namespace

Samples tone(double seconds, const Curve& freq, const Curve& amp)
{
    Samples out(static_cast<std::size_t>(seconds * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // Phase accumulates the frequency of each sample rather than computing sin(2πft), so a
        // changing frequency curve still gives a continuous waveform with no jumps.
        phase += 2 * M_PI * freq(t) / kRate;
        out[i] = amp(t) * std::sin(phase);
    }
    endSoftly(out);
    return out;
}

void soften(Samples& samples, double cutoff)
{
    // Two second-order sections in series roll off at 24 dB per octave instead of 12. Each needs
    // its own state, so one object cannot be used twice per sample.
    Biquad first = Biquad::lowpass(cutoff), second = Biquad::lowpass(cutoff);
    for (double& v : samples)
        v = second(first(v));
}

Samples noiseBand(double seconds, std::uint32_t seed, const Curve& centre, double q,
                  const Curve& amp)
{
    Noise noise(seed);
    Samples out(static_cast<std::size_t>(seconds * kRate));
    // The band is designed at centre(0) and then re-tuned every 32 samples from sample 0 onward,
    // about 1.45 ms at 22050 Hz. This limits how often the filter is re-designed while keeping its
    // state.
    Biquad band = Biquad::bandpass(centre(0), q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        if (i % 32 == 0)
            band.retune(Biquad::bandpass(centre(t), q));
        out[i] = amp(t) * band(noise.white());
    }
    endSoftly(out);
    return out;
}

Samples voice(double seconds, const Curve& pitch, const std::function<Formants(double)>& formants,
              const Curve& amp, double breath, std::uint32_t seed)
{
    Noise noise(seed);
    Samples out(static_cast<std::size_t>(seconds * kRate));
    std::array<Biquad, 3> bank;
    Biquad tilt = Biquad::lowpass(3200);
    double phase = 0;
    Formants shape = formants(0);
    for (int k = 0; k < 3; ++k)
        bank[k] = Biquad::bandpass(shape.freq[k], 6 + 2 * k);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        if (i % 32 == 0) {
            shape = formants(t);
            for (int k = 0; k < 3; ++k)
                bank[k].retune(Biquad::bandpass(shape.freq[k], 6 + 2 * k));
        }
        const double f0 = pitch(t);
        // Phase is a fraction of a cycle kept in [0, 1) by the floor.
        phase += f0 / kRate;
        phase -= std::floor(phase);
        // Band-limited sawtooth: harmonics up to 5 kHz, falling 1/k.
        double source = 0;
        // The harmonic count keeps the top partial under about 5 kHz: f0 = 200 gives 25 harmonics.
        // At least one harmonic is always summed, and the pitch must stay positive.
        const int harmonics = std::max(1, static_cast<int>(5000 / f0));
        for (int h = 1; h <= harmonics; ++h)
            source += std::sin(2 * M_PI * h * phase) / h;
        // breath crossfades from the tilted harmonic source to white noise scaled by 1.5: 0 is
        // pure tone and 1 is pure noise.
        source = tilt(source) * (1 - breath) + noise.white() * breath * 1.5;
        double sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += shape.gain[k] * bank[k](source);
        out[i] = amp(t) * sum;
    }
    // Unlike tone, noiseBand and creature, this result gets no end fade.
    return out;
}

Samples creature(double seconds, const Throat& throat, std::uint32_t seed)
{
    Noise noise(seed);
    Samples out(static_cast<std::size_t>(seconds * kRate));
    // Four resonances: the vowel's three and a fixed fourth that gives
    // the voice its presence; widths grow with frequency as in a throat.
    auto bandFor = [&throat](double f, int k) {
        // Bandwidth in Hz grows with the unscaled frequency and with the formant index, and q is
        // the lifted centre divided by that width. For example, f = 800, k = 0 and size 1.25 give
        // a width of 118, a centre of 1000 and q ≈ 8.47.
        const double width = 70.0 + 0.06 * f + 25.0 * k;
        return Biquad::bandpass(f * throat.size, f * throat.size / width);
    };
    std::array<Biquad, 4> bank;
    std::array<double, 4> gains{};
    auto tune = [&](double t) {
        const Formants shape = throat.formants(t);
        for (int k = 0; k < 3; ++k) {
            bank[k].retune(bandFor(shape.freq[k], k));
            gains[k] = shape.gain[k];
        }
        // The fourth band is fixed at 3300 Hz before the size lift (4125 Hz at size 1.25), with
        // gain 0.12.
        bank[3].retune(bandFor(3300, 3));
        gains[3] = 0.12;
    };
    tune(0);
    Biquad tilt = Biquad::lowpass(2400), air = Biquad::highpass(500), hush = Biquad::lowpass(6000);
    // Slow wander (a smoothed random walk) under the cycle-to-cycle jitter.
    double drift = 0, driftTarget = 0;
    double phase = 0, cycleGain = 1, nextGain = 1, cycleJitter = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        if (i % 32 == 0)
            tune(t);
        if (i % 441 == 0)
            driftTarget = noise.white() * throat.jitter * 1.5;
        // One-pole smoothing closes 0.2% of the remaining gap each sample, a time constant of
        // about 500 samples (≈23 ms), so the pitch glides toward each target instead of stepping.
        drift += (driftTarget - drift) * 0.002;
        // The 40 Hz floor also caps the harmonic count at 137.
        const double f0 = std::max(40.0, throat.pitch(t) * (1 + drift + cycleJitter));
        phase += f0 / kRate;
        if (phase >= 1) {
            // A new glottal cycle: its own small pitch and strength error.
            phase -= 1;
            // The random draws happen only here, so pitch error and strength change once per
            // cycle. cycleGain inherits the previous nextGain, which keeps strength continuous
            // across the boundary.
            cycleJitter = noise.white() * throat.jitter;
            cycleGain = nextGain;
            nextGain = 1 + noise.white() * throat.shimmer;
        }
        // Strength glides across the cycle from this one's to the next's.
        const double g = lerp(cycleGain, nextGain, phase);
        double tone = 0;
        const int harmonics = std::max(1, static_cast<int>(5500 / f0));
        for (int h = 1; h <= harmonics; ++h)
            tone += std::sin(2 * M_PI * h * phase) / (h * std::sqrt(double(h)));
        tone = tilt(tone) * g;
        // Breath puffs as the folds part (early in the cycle) and hisses
        // on its own when there is no tone.
        const double puff = 0.55 + 0.45 * std::cos(2 * M_PI * phase);
        const double voicing = std::clamp(throat.voicing(t), 0.0, 1.0);
        const double breath = std::clamp(throat.breath(t), 0.0, 1.0);
        // The highpass and lowpass limit the noise to roughly 500 Hz .. 6 kHz. When voicing is
        // 0.05 or less, the puff modulation is dropped and the breath hisses steadily.
        const double hiss = hush(air(noise.white())) * breath * (voicing > 0.05 ? puff : 1.0);
        // There is no amp curve here, so loudness comes only from voicing, breath and the band
        // gains.
        const double source = tone * voicing + hiss * 2.2;
        double sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += gains[k] * bank[k](source);
        out[i] = sum;
    }
    endSoftly(out);
    return out;
}

// Each entry gives three formant frequencies in Hz and their gains, with the first gain 1 in every
// case. Any other character gets the neutral default shape.
Formants vowel(char which)
{
    switch (which) {
    case 'a': return {{800, 1250, 2600}, {1.0, 0.7, 0.25}};
    case 'o': return {{520, 880, 2500}, {1.0, 0.55, 0.15}};
    case 'u': return {{340, 800, 2300}, {1.0, 0.35, 0.1}};
    case 'e': return {{480, 1900, 2600}, {1.0, 0.6, 0.3}};
    case 'i': return {{300, 2200, 2950}, {1.0, 0.45, 0.3}};
    case 'm': return {{260, 1100, 2400}, {1.0, 0.08, 0.04}};
    case 'r': return {{520, 1200, 1700}, {1.0, 0.6, 0.4}};
    default: return {{500, 1500, 2500}, {1.0, 0.5, 0.25}};
    }
}

// f = 0 gives a and f = 1 gives b. Frequencies and gains are interpolated separately for each
// formant, and an f outside 0..1 extrapolates.
Formants blend(const Formants& a, const Formants& b, double f)
{
    Formants out;
    for (int k = 0; k < 3; ++k) {
        out.freq[k] = lerp(a.freq[k], b.freq[k], f);
        out.gain[k] = lerp(a.gain[k], b.gain[k], f);
    }
    return out;
}

} // namespace assetgen::synth
