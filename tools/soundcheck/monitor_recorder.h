// What a listener hears, recorded from a sound server's monitor source
// with each sample's moment on the wall clock, and where in it a sound
// begins. Shared by the playback check (tools/soundcheck) and the latency
// benchmark (bench/).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace soundcheck {

// Nanoseconds of the wall clock (CLOCK_REALTIME), the clock strace and the
// players report their calls in.
using Nanos = std::int64_t;
Nanos wallNow();

class MonitorRecorder {
public:
    // Records `source` (a null sink's "<sink>.monitor") in mono at `rate`.
    // A stream of silence keeps the sink running meanwhile, at a short
    // latency, so that its clock keeps pace with the wall clock: an idle
    // null sink on a loaded machine renders in late bursts and drops time.
    MonitorRecorder(const std::string& sink, const std::string& source, std::uint32_t rate);
    // A record made by another client (parecord at its default latency,
    // which asks nothing short of the sink): mono samples at `rate`. They
    // reached that client up to seconds before they sounded, so the
    // record's clock is fixed by anchorFirstSound().
    MonitorRecorder(std::vector<float> samples, std::uint32_t rate);
    // Records `source` without keeping its sink awake: a sink suspended
    // when idle stays suspended until another client plays, and the
    // record has a gap there. Asks the sink for a short latency while it
    // runs.
    struct LetSuspend {};
    MonitorRecorder(const std::string& source, std::uint32_t rate, LetSuspend);
    ~MonitorRecorder();
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    // Seconds recorded so far (while recording).
    double recordedSeconds() const { return double(m_count.load()) / m_rate; }
    void stop();
    // Plays a short beep on the stream of silence (a paced recorder only).
    void beep() { m_beep = true; }
    // Once stopped: the first sound of the record sounded at `wall`, and
    // the sink ran on without a gap, so every sample's moment follows.
    bool anchorFirstSound(Nanos wall);
    std::uint32_t rate() const { return m_rate; }
    const std::vector<float>& samples() const { return m_samples; }
    // The wall-clock moment of sample `i`. Samples reach the recorder
    // after they sound, never before, so the earliest arrival among the
    // reads that follow fixes the clock; only the next few reads are
    // asked, because a null sink that falls behind on a loaded machine
    // skips time, and the record's clock then jumps ahead.
    Nanos timeOf(std::size_t i) const;
    // The sample sounding at wall-clock moment `t` (clamped to the record).
    std::size_t indexAt(Nanos t) const;

private:
    void run();
    // A read of `count` samples that arrived at `at` (the reading thread's).
    void arrived(const float* samples, std::size_t count, Nanos at);
    static void readable(pa_stream* stream, std::size_t bytes, void* self);

    std::uint32_t m_rate;
    std::string m_error;
    void* m_stream = nullptr;
    void* m_silence = nullptr;
    pa_threaded_mainloop* m_loop = nullptr; // the recorder that lets suspend
    pa_context* m_context = nullptr;
    pa_stream* m_quiet = nullptr;
    std::size_t m_partial = 0; // samples of the chunk being read
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_beep{false};
    bool m_anchored = false;
    Nanos m_anchorWall = 0;
    std::size_t m_anchorIndex = 0;
    std::atomic<std::size_t> m_count{0};
    std::thread m_thread;
    std::thread m_silenceThread;
    std::vector<float> m_samples;
    std::vector<Nanos> m_arrivals; // of each read, which ends a chunk
    std::vector<Nanos> m_offsets;  // each chunk's clock, once stopped
    std::size_t m_chunk = 0;       // samples a read
};

// Where sound `sound` (mono samples at the recorder's rate) begins in
// `heard` between `from` and `to`: its first audible stretch is matched
// against the record. `score` is the normalised correlation (1: the same
// shape), `at` the record's sample where the sound's first sample lies.
struct Match {
    double score = 0;
    std::size_t at = 0;
};
Match findSound(const std::vector<float>& heard, const std::vector<float>& sound, std::size_t from,
                std::size_t to, std::uint32_t rate);

// The first sample from `from` on whose level, over `windowMs`, is above
// (`loud`) or below (!`loud`) `level`; `heard.size()` when none.
std::size_t firstWhere(const std::vector<float>& heard, std::size_t from, double level, bool loud,
                       std::uint32_t rate, int windowMs = 5);

// A sound file as mono floats at `rate` (linear resampling); empty when
// it cannot be read.
std::vector<float> loadSound(const std::string& path, std::uint32_t rate);

} // namespace soundcheck
