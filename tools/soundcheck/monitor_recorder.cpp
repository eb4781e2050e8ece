/*
 * Records what a PulseAudio source hears, with a wall-clock time for every sample, and finds
 * sounds within the recording. The first constructor plays silence or a short 1 kHz beep to a sink
 * on one thread and reads 20 ms blocks from the source on another. The LetSuspend constructor
 * reads through a threaded-mainloop callback on a stream that does not keep the source awake, and
 * the third constructor wraps samples already recorded. stop() ends recording and, once, turns the
 * read times into per-chunk clock offsets that timeOf and indexAt use, unless anchorFirstSound has
 * fixed one anchor instead.
 */
#include "monitor_recorder.h"

#include "sound/wav_reader.h"

#include <pulse/error.h>
#include <pulse/pulseaudio.h>
#include <pulse/simple.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace soundcheck {

Nanos wallNow()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Returns nanoseconds since the Unix epoch on the realtime clock.
    return Nanos(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

MonitorRecorder::MonitorRecorder(const std::string& sink, const std::string& source,
                                 std::uint32_t rate)
    : m_rate(rate)
{
    const pa_sample_spec silence{PA_SAMPLE_S16NE, rate, 1};
    pa_buffer_attr keep{};
    keep.maxlength = std::uint32_t(-1);
    // 16-bit mono uses rate × 2 bytes per second, so dividing by 50 gives 20 ms: 1764 bytes at
    // 44100 Hz. The -1 fields leave those sizes to the server.
    keep.tlength = std::uint32_t(rate * 2 / 50); // 20 ms
    keep.prebuf = std::uint32_t(-1);
    keep.minreq = std::uint32_t(-1);
    int failed = 0;
    m_silence = pa_simple_new(nullptr, "soundcheck", PA_STREAM_PLAYBACK, sink.c_str(), "silence",
                              &silence, nullptr, &keep, &failed);
    if (!m_silence) {
        m_error = std::string("cannot play to ") + sink + ": " + pa_strerror(failed);
        return;
    }
    // Each call writes 10 ms of zeros and blocks in pa_simple_write, so the loop is paced by the
    // sink. When m_beep is set, the exchange clears it and one 30 ms beep at about half scale goes
    // out instead. A failed write ends the thread.
    m_silenceThread = std::thread([this] {
        const std::vector<std::int16_t> quiet(m_rate / 100);
        std::vector<std::int16_t> beep(m_rate * 3 / 100);
        for (std::size_t i = 0; i < beep.size(); ++i)
            beep[i] = std::int16_t(16000 * std::sin(2 * M_PI * 1000.0 * double(i) / m_rate));
        int error = 0;
        while (!m_stop.load()) {
            const auto& chunk = m_beep.exchange(false) ? beep : quiet;
            if (pa_simple_write(static_cast<pa_simple*>(m_silence), chunk.data(), chunk.size() * 2,
                                &error) < 0)
                break;
        }
    });
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, rate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    // Asks the server to deliver the record stream in fragments of about 20 ms of floats.
    attr.fragsize = std::uint32_t(rate * sizeof(float) / 50); // 20 ms
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "soundcheck", PA_STREAM_RECORD, source.c_str(),
                                      "what is heard", &spec, nullptr, &attr, &error);
    if (!stream) {
        m_error = std::string("cannot record ") + source + ": " + pa_strerror(error);
        return;
    }
    m_stream = stream;
    // A minute of room is reserved up front so appends rarely reallocate while the reader thread
    // runs.
    m_samples.reserve(std::size_t(rate) * 60);
    // A chunk is 20 ms of samples, for example 882 at 44100 Hz.
    m_chunk = rate / 50;
    m_thread = std::thread([this] { run(); });
}

MonitorRecorder::MonitorRecorder(const std::string& source, std::uint32_t rate, LetSuspend)
    : m_rate(rate)
{
    m_chunk = rate / 50;
    m_samples.reserve(std::size_t(rate) * 60);
    m_loop = pa_threaded_mainloop_new();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "soundcheck");
    // NOAUTOSPAWN means no server is started if none is running.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(m_loop) < 0) {
        m_error = "cannot reach the sound server";
        return;
    }
    pa_threaded_mainloop_lock(m_loop);
    // The loop polls with the lock released between checks so the mainloop thread can advance the
    // connection. Any failed or terminated state ends with m_error set.
    while (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))) {
            m_error = "cannot reach the sound server";
            pa_threaded_mainloop_unlock(m_loop);
            return;
        }
        pa_threaded_mainloop_unlock(m_loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pa_threaded_mainloop_lock(m_loop);
    }
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, rate, 1};
    m_quiet = pa_stream_new(m_context, "what is heard", &spec, nullptr);
    // readable runs on the mainloop thread whenever data arrives.
    pa_stream_set_read_callback(m_quiet, &MonitorRecorder::readable, this);
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    attr.fragsize = std::uint32_t(rate * sizeof(float) / 50); // 20 ms
    // DONT_INHIBIT_AUTO_SUSPEND lets the source suspend even while this stream records.
    // ADJUST_LATENCY has the server size its buffering to the requested fragsize.
    if (pa_stream_connect_record(
            m_quiet, source.c_str(), &attr,
            pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND)) < 0)
        m_error = std::string("cannot record ") + source;
    pa_threaded_mainloop_unlock(m_loop);
}

void MonitorRecorder::readable(pa_stream* stream, std::size_t, void* self)
{
    auto* rec = static_cast<MonitorRecorder*>(self);
    const void* data = nullptr;
    std::size_t bytes = 0;
    // Drains every fragment available now. A peek of zero bytes ends the loop, and a null data
    // pointer with a non-zero size is a hole that is dropped without recording anything.
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) >= 0) {
        if (bytes == 0)
            break;
        if (data)
            rec->arrived(static_cast<const float*>(data), bytes / sizeof(float), wallNow());
        pa_stream_drop(stream);
    }
}

void MonitorRecorder::arrived(const float* samples, std::size_t count, Nanos at)
{
    if (m_stop.load())
        return;
    // Whole chunks, each ended by a read: a chunk completed by this read
    // arrived now.
    for (std::size_t i = 0; i < count; ++i) {
        m_samples.push_back(samples[i]);
        // m_partial carries over between calls, so a chunk is stamped by the read that completed
        // it even if it began in an earlier read.
        if (++m_partial == m_chunk) {
            m_partial = 0;
            m_arrivals.push_back(at);
        }
    }
    m_count = m_samples.size();
}

MonitorRecorder::MonitorRecorder(std::vector<float> samples, std::uint32_t rate)
    : m_rate(rate), m_samples(std::move(samples))
{
    m_count = m_samples.size();
}

bool MonitorRecorder::anchorFirstSound(Nanos wall)
{
    // Finds the first 2 ms window whose RMS is above 0.1 and ties that sample to wall. From then
    // on, timeOf counts from it at the nominal rate and ignores the per-chunk offsets. If no such
    // window exists, nothing changes.
    const std::size_t at = firstWhere(m_samples, 0, 0.1, true, m_rate, 2);
    if (at >= m_samples.size())
        return false;
    m_anchored = true;
    m_anchorIndex = at;
    m_anchorWall = wall;
    return true;
}

MonitorRecorder::~MonitorRecorder()
{
    stop();
}

void MonitorRecorder::run()
{
    auto* stream = static_cast<pa_simple*>(m_stream);
    std::vector<float> chunk(m_chunk);
    while (!m_stop.load()) {
        int error = 0;
        if (pa_simple_read(stream, chunk.data(), chunk.size() * sizeof(float), &error) < 0)
            break;
        // The time is taken after the blocking read returns, so it marks when the chunk just read
        // was complete.
        m_arrivals.push_back(wallNow());
        m_samples.insert(m_samples.end(), chunk.begin(), chunk.end());
        m_count = m_samples.size();
    }
}

void MonitorRecorder::stop()
{
    // Set before teardown so a late callback stops appending.
    m_stop = true;
    if (m_loop) {
        pa_threaded_mainloop_stop(m_loop);
        if (m_quiet) {
            pa_stream_disconnect(m_quiet);
            pa_stream_unref(m_quiet);
        }
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        m_quiet = nullptr;
        m_context = nullptr;
        // Only whole chunks have a moment.
        m_samples.resize(m_arrivals.size() * m_chunk);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_silenceThread.joinable())
        m_silenceThread.join();
    // Gone from the server, so that the sink no longer keeps to its
    // short latency for us.
    if (m_stream)
        pa_simple_free(static_cast<pa_simple*>(m_stream));
    if (m_silence)
        pa_simple_free(static_cast<pa_simple*>(m_silence));
    m_stream = m_silence = nullptr;
    // Offsets are computed once, and a later stop() leaves them as they are.
    if (!m_offsets.empty())
        return;
    // Each chunk's clock: the earliest of its own and the next reads'.
    constexpr std::size_t kAhead = 15;
    const std::size_t n = m_arrivals.size();
    std::vector<Nanos> own(n);
    for (std::size_t k = 0; k < n; ++k)
        own[k] = m_arrivals[k] - Nanos(double((k + 1) * m_chunk) * 1e9 / m_rate);
    m_offsets.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        m_offsets[k] = *std::min_element(own.begin() + long(k),
                                         own.begin() + long(std::min(n, k + kAhead + 1)));
}

Nanos MonitorRecorder::timeOf(std::size_t i) const
{
    if (m_anchored)
        return m_anchorWall + Nanos((double(i) - double(m_anchorIndex)) * 1e9 / m_rate);
    if (m_offsets.empty())
        return 0;
    // Samples past the last whole chunk use the last chunk's offset.
    const std::size_t k = std::min(i / m_chunk, m_offsets.size() - 1);
    return m_offsets[k] + Nanos(double(i) * 1e9 / m_rate);
}

std::size_t MonitorRecorder::indexAt(Nanos t) const
{
    // The first sample at or after `t`.
    std::size_t lo = 0, hi = m_samples.size();
    // The binary search relies on timeOf rising with the index.
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (timeOf(mid) < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

Match findSound(const std::vector<float>& heard, const std::vector<float>& sound, std::size_t from,
                std::size_t to, std::uint32_t rate)
{
    Match best;
    float peak = 0;
    for (float v : sound)
        peak = std::max(peak, std::fabs(v));
    if (peak <= 0)
        return best;
    std::size_t lead = 0;
    // lead skips the sound's quiet start, anything under 5% of its peak, so that matching begins
    // at the onset. Only the next 50 ms (n samples) are compared, and sounds with less than 5 ms
    // after the lead are not searched.
    while (lead < sound.size() && std::fabs(sound[lead]) < 0.05f * peak)
        ++lead;
    const std::size_t n = std::min<std::size_t>(sound.size() - lead, rate / 20); // 50 ms
    if (n < rate / 200)
        return best;
    double tt = 0;
    for (std::size_t k = 0; k < n; ++k)
        tt += double(sound[lead + k]) * sound[lead + k];
    // Positions stop where a full n-sample window still fits inside heard.
    to = std::min(to, heard.size() >= n ? heard.size() - n : 0);
    for (std::size_t p = from; p < to; ++p) {
        double ht = 0, hh = 0;
        for (std::size_t k = 0; k < n; ++k) {
            ht += double(heard[p + k]) * sound[lead + k];
            hh += double(heard[p + k]) * heard[p + k];
        }
        // Windows with under 1% of the template's energy are skipped, so near-silence cannot score
        // well by chance.
        if (hh < 0.01 * tt)
            continue;
        // The score is normalised cross-correlation, 1 for a scaled copy. best.at moves back by
        // lead so that it points at where the whole sound, quiet start included, would begin.
        const double score = ht / std::sqrt(hh * tt);
        if (score > best.score) {
            best.score = score;
            best.at = p >= lead ? p - lead : 0;
        }
    }
    return best;
}

std::size_t firstWhere(const std::vector<float>& heard, std::size_t from, double level, bool loud,
                       std::uint32_t rate, int windowMs)
{
    // The window is windowMs long and hops by a quarter window plus one, so at 44100 Hz and 2 ms,
    // w is 88 and the hop is 23. The function returns the first window whose RMS is above level
    // when loud is true, or not above it when loud is false, and returns heard.size() if no window
    // qualifies.
    const std::size_t w = std::max<std::size_t>(1, rate * windowMs / 1000);
    for (std::size_t p = from; p + w <= heard.size(); p += w / 4 + 1) {
        double sum = 0;
        for (std::size_t k = 0; k < w; ++k)
            sum += double(heard[p + k]) * heard[p + k];
        const bool above = std::sqrt(sum / w) > level;
        if (above == loud)
            return p;
    }
    return heard.size();
}

std::vector<float> loadSound(const std::string& path, std::uint32_t rate)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const sound::WavResult wav = sound::readWav(bytes.data(), bytes.size());
    // An unreadable file or a WAV that readWav rejects gives an empty vector.
    if (!wav.ok)
        return {};
    const std::size_t frames = wav.pcm.frames();
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (unsigned c = 0; c < wav.pcm.channels; ++c)
            sum += wav.pcm.samples[f * wav.pcm.channels + c] / 32768.0f;
        mono[f] = sum / wav.pcm.channels;
    }
    if (wav.pcm.rate == rate)
        return mono;
    // Resampling uses linear interpolation, with step counting source samples per output sample:
    // 48000 to 44100 gives step ≈ 1.088. The final point interpolates toward 0.
    const double step = double(wav.pcm.rate) / rate;
    std::vector<float> out(std::size_t(double(frames) / step));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = i * step;
        const std::size_t j = std::size_t(x);
        const double f = x - double(j);
        out[i] = float(mono[j] * (1 - f) + (j + 1 < frames ? mono[j + 1] : 0.0f) * f);
    }
    return out;
}

} // namespace soundcheck
