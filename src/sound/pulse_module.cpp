// The module that plays the program's sounds (see sound_effect_port.h)
// through the sound server's own client library (a PulseAudio server, or
// PipeWire's, which speaks the same protocol).
//
// One playback stream at a time, on a short sink buffer. A sound is
// handed over decoded, most of it in one write, so the server has it all
// at once, and the server asks for more only every quarter second, so the
// client wakes about four times a second while it plays (at the usual
// quarter of a short buffer, every 10 ms, it woke a hundred times). Once a
// sound has been heard to its end the stream is closed, so an idle pet
// holds a connection and a sleeping thread, nothing that runs. The stream
// is opened again at the next sound, which costs one round trip to the
// server.
//
// Another client (a recorder at its default latency, a music player) may
// hold the sink at seconds of latency, so that it has mixed that far ahead
// when a sound comes. The server takes back what was mixed ahead to put a
// new stream in, but never more than the shortest latency any client asks
// for: a stream on the short buffer was heard after the sink's seconds of
// silence. So before a stream is opened the sink is asked how far ahead it
// has mixed; if further than the short buffer could take back, the stream
// asks for a latency as long as the sink's, and the sound is mixed in at
// once. A sink that has not mixed ahead keeps the short buffer.
//
// A new sound cuts the one playing, on the same stream: the stream is asked
// where the sink is playing now, and the new sound is written there, over
// the last one, with silence over the rest of it; the server takes back
// what the sink had mixed of the last sound and mixes again. The stream
// starts at once and plays silence when it runs dry rather than stopping
// (no prebuffering), so the point it has reached always tells where the
// sink is. (Dropping the stream's unplayed data left what the sink had
// mixed of the last sound to play on, up to seconds of it; a stream closed
// and opened again for the new sound lost it or made it late.) For the
// same reason the server's word that a sound has been drained means only
// that it has been mixed: the stream is closed once the sink's buffer has
// played out after it.
//
// PipeWire's server takes back nothing it has mixed, and runs every
// stream at one period, the shortest asked for: there a sound beside
// another client's stream leaves that period as it is, and a cut follows
// what the sink has read (see stream_choice.h, which makes the choice).
//
// A server that goes away (restarted, say) is asked for again in the
// background, after a quarter second and then at doubling intervals up to
// 16 s, and at the next sound; once it answers, sounds play again with
// nothing asked of the user.
//
// The connection says whose it is (the application's name, id and icon)
// and each stream what it is (an event sound, and the sound's name), so
// that mixers list the pet's sounds under its name and icon, and the
// desktop's volume and policies for event sounds apply to them.
//
// The client runs in its own thread (the library's threaded main loop);
// play() and stop() only take its lock, hand over, and return.
#include "sound/sound_effect_port.h"
#include "sound/stream_choice.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#ifndef SCALEWICK_APPSTREAM_ID
#define SCALEWICK_APPSTREAM_ID "io.github.scalewick.scalewick"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A server that went away (restarted, say) is asked again at the next
// sound, at most once in this long: a failed attempt costs no more than a
// refused connection to a socket, and a server that comes back is heard
// from its first sound on.
constexpr auto kReconnectAfter = std::chrono::milliseconds(250);
// A server that went away is asked again after this long, then after
// twice as long each time, up to the last.
constexpr std::chrono::milliseconds kFirstRetry{250};
constexpr std::chrono::milliseconds kLastRetry{16000};
// A sound asked for while connecting still plays if the connection comes
// up within this long; after that it would be heard too late to matter.
constexpr auto kPendingFor = std::chrono::milliseconds(1000);
// How much the server plays between its requests for more. It asks at
// every such step, however far ahead the client has written.
constexpr std::uint32_t kRequestMs = 250;
// A cut is written this far after the point the sink plays, to leave the
// server time to take back what it mixed.
constexpr pa_usec_t kCutAhead = 10 * PA_USEC_PER_MSEC;
// A stream whose sound has been mixed to its end is closed this long after
// its sink buffer has played.
constexpr std::uint32_t kCloseAfterSinkMs = 100;
// Written at once when a sound starts: any effect whole.
constexpr std::size_t kFirstWrite = 1u << 20;
// Who plays, as mixers show it: the name, the menu entry's id, and the
// installed icon's name.
constexpr const char* kApplicationName = "Scalewick";
constexpr const char* kApplicationId = SCALEWICK_APPSTREAM_ID;
constexpr const char* kApplicationIcon = "scalewick";

// A property list, freed with its owner.
class Properties {
public:
    Properties() : m_list(pa_proplist_new()) {}
    ~Properties() { pa_proplist_free(m_list); }
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;
    Properties& set(const char* key, const std::string& value)
    {
        pa_proplist_sets(m_list, key, value.c_str());
        return *this;
    }
    pa_proplist* get() const { return m_list; }

private:
    pa_proplist* m_list;
};

class Lock {
public:
    explicit Lock(pa_threaded_mainloop* loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~Lock() { pa_threaded_mainloop_unlock(m_loop); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// Where a sound that cuts another goes in the stream, in bytes from its
// start; -1 where there is nothing to place.
struct Placement {
    std::int64_t writeAt = -1;   // where its first write goes
    std::int64_t soundAt = -1;   // where it starts, once written
    std::int64_t silenceTo = -1; // the end of what it cut
    void reset() { *this = Placement{}; }
};

class PulseEffect final : public sound::SoundEffectPort {
public:
    PulseEffect()
    {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
            std::fprintf(stderr, "scalewick: no sounds: the sound client did not start\n");
            return;
        }
        Lock lock(m_loop);
        // The player loads this module only once a server answers; none
        // is ever started on our behalf.
        connect(PA_CONTEXT_NOAUTOSPAWN);
    }

    ~PulseEffect() override
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_stop(m_loop);
        disarm(m_retry);
        closeStream();
        dropContext();
        pa_threaded_mainloop_free(m_loop);
    }

    void play(std::shared_ptr<const sound::Pcm> sound, const std::string& name) override
    {
        if (!m_loop || !sound || sound->samples.empty())
            return;
        Lock lock(m_loop);
        const pa_context_state_t state =
            m_context ? pa_context_get_state(m_context) : PA_CONTEXT_FAILED;
        if (!PA_CONTEXT_IS_GOOD(state) && Clock::now() - m_connectedAt > kReconnectAfter) {
            dropContext();
            // A server that went away is not started again on our behalf.
            connect(PA_CONTEXT_NOAUTOSPAWN);
        }
        if (!m_context || pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            m_pending = std::move(sound);
            m_pendingName = name;
            m_pendingAt = Clock::now();
            return;
        }
        start(std::move(sound), name);
    }

    void stop() override
    {
        if (!m_loop)
            return;
        Lock lock(m_loop);
        m_pending.reset();
        closeStream();
    }

private:
    // Everything below runs with the loop's lock held.

    void connect(pa_context_flags_t flags)
    {
        m_connectedAt = Clock::now();
        Properties who;
        who.set(PA_PROP_APPLICATION_NAME, kApplicationName)
            .set(PA_PROP_APPLICATION_ID, kApplicationId)
            .set(PA_PROP_APPLICATION_ICON_NAME, kApplicationIcon);
        m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop),
                                                 kApplicationName, who.get());
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, &PulseEffect::contextChanged, this);
        if (pa_context_connect(m_context, nullptr, flags, nullptr) < 0)
            dropContext();
    }

    void dropContext()
    {
        if (!m_context)
            return;
        closeStream();
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }

    static void contextChanged(pa_context* context, void* self)
    {
        auto* effect = static_cast<PulseEffect*>(self);
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) {
            effect->m_retryIn = kFirstRetry;
            // Answered before any sink query that follows.
            unref(pa_context_get_server_info(context, &PulseEffect::serverInfo, effect));
            if (effect->m_pending) {
                auto sound = std::move(effect->m_pending);
                if (Clock::now() - effect->m_pendingAt < kPendingFor)
                    effect->start(std::move(sound), effect->m_pendingName);
            }
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            effect->closeStream();
            effect->arm(effect->m_retry, effect->backOff(), &PulseEffect::retry);
        }
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* self)
    {
        if (info && info->server_name)
            static_cast<PulseEffect*>(self)->m_server = sound::soundServerNamed(info->server_name);
    }

    // A server that went away is asked again in the background, at longer
    // and longer intervals, so that the next sound finds it connected:
    // the wait before the next attempt.
    std::chrono::milliseconds backOff()
    {
        return std::exchange(m_retryIn, std::min(m_retryIn * 2, kLastRetry));
    }

    static void retry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
    {
        auto* effect = static_cast<PulseEffect*>(self);
        if (effect->m_context && PA_CONTEXT_IS_GOOD(pa_context_get_state(effect->m_context)))
            return;
        effect->dropContext();
        effect->connect(PA_CONTEXT_NOAUTOSPAWN);
        if (!effect->m_context)
            effect->arm(effect->m_retry, effect->backOff(), &PulseEffect::retry);
    }

    void start(std::shared_ptr<const sound::Pcm> sound, const std::string& name)
    {
        const pa_sample_spec spec{PA_SAMPLE_S16NE, sound->rate, sound->channels};
        if (!pa_sample_spec_valid(&spec))
            return;
        if (m_stream && pa_sample_spec_equal(&spec, &m_spec)) {
            // The stream, kept for the cut, now plays this sound.
            if (name != m_name) {
                m_name = name;
                unref(pa_stream_proplist_update(m_stream, PA_UPDATE_REPLACE,
                                                Properties().set(PA_PROP_MEDIA_NAME, name).get(),
                                                nullptr, nullptr));
            }
            m_sound = std::move(sound);
            m_written = 0;
            m_placed.reset();
            const pa_stream_state_t state = pa_stream_get_state(m_stream);
            if (state == PA_STREAM_READY) {
                // The cut: the new sound is written over the last one from
                // where the sink is playing now (see cut()), or after what
                // the sink has read.
                disarm(m_close);
                cancel(m_drain);
                cancel(m_cut);
                if (m_choice.cutWherePlaying)
                    m_cut = pa_stream_update_timing_info(m_stream, &PulseEffect::cutAt, this);
                if (!m_cut)
                    follow();
                return;
            }
            if (state == PA_STREAM_CREATING)
                return; // written as soon as the stream is ready
        }
        closeStream();
        m_sound = std::move(sound);
        m_name = name;
        m_written = 0;
        m_spec = spec;
        // How far ahead the sink has mixed, and whether it runs, decide the
        // stream's buffer.
        m_sinkQuery = pa_context_get_sink_info_by_name(m_context, "@DEFAULT_SINK@",
                                                       &PulseEffect::sinkInfo, this);
        if (!m_sinkQuery)
            openStream(spec, sound::streamFor(m_server, 0, false));
    }

    static void cutAt(pa_stream* stream, int success, void* self)
    {
        auto* effect = static_cast<PulseEffect*>(self);
        unref(effect->m_cut);
        effect->m_cut = nullptr;
        const pa_timing_info* timing = success ? pa_stream_get_timing_info(stream) : nullptr;
        if (timing && !timing->read_index_corrupt && !timing->write_index_corrupt)
            effect->cut(*timing);
        else
            effect->follow();
    }

    // The new sound in place of what the stream has not yet handed to the
    // sink.
    void follow()
    {
        if (!m_stream)
            return;
        unref(pa_stream_flush(m_stream, nullptr, nullptr));
        feed(kFirstWrite);
    }

    // A new sound cuts the one playing. The sink has mixed ahead what the
    // stream held of the last sound, as far as its latency (seconds, when
    // another client holds it long), so dropping what the stream has not
    // yet given the sink leaves the rest of it to play on. Instead the new
    // sound is written at the point the sink is playing now, with silence
    // over what is left of the last one, and the server takes back what
    // the sink mixed of it and mixes again.
    void cut(const pa_timing_info& timing)
    {
        if (!m_stream || !m_sound)
            return;
        const std::int64_t frame = std::int64_t(pa_frame_size(&m_spec));
        const std::int64_t mixed = timing.read_index;
        const std::int64_t written = timing.write_index;
        // Where the sink is playing now: what it has taken of the stream,
        // less what it holds unplayed, plus the time since it was asked.
        std::int64_t at =
            mixed - std::int64_t(pa_usec_to_bytes(timing.sink_usec, &m_spec)) +
            std::int64_t(pa_usec_to_bytes(
                elapsedSince(timing.timestamp) + timing.transport_usec + kCutAhead, &m_spec));
        at -= at % frame;
        // Past the end of the last sound the stream has played silence.
        at = std::max<std::int64_t>(at, 0);
        m_written = 0;
        m_placed.writeAt = at;
        m_placed.silenceTo = written; // nothing to cover if the last has ended
        feed(kFirstWrite);
    }

    static pa_usec_t elapsedSince(const timeval& then)
    {
        timeval now{};
        pa_gettimeofday(&now);
        return pa_timeval_cmp(&now, &then) > 0 ? pa_timeval_diff(&now, &then) : 0;
    }

    static void sinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* self)
    {
        auto* effect = static_cast<PulseEffect*>(self);
        if (eol == 0 && info) {
            effect->m_sink.ahead = info->latency;
            effect->m_sink.busy = info->state == PA_SINK_RUNNING;
            effect->m_sink.monitor = info->monitor_source;
            return;
        }
        unref(effect->m_sinkQuery);
        effect->m_sinkQuery = nullptr;
        // PipeWire's server calls a sink that only a recorder of its
        // monitor runs idle, though the recorder sets the graph's period.
        if (effect->m_server == sound::SoundServer::PipeWire && !effect->m_sink.busy &&
            effect->m_sink.monitor != PA_INVALID_INDEX) {
            effect->m_sinkQuery =
                pa_context_get_source_output_info_list(context, &PulseEffect::recorderInfo, effect);
            if (effect->m_sinkQuery)
                return;
        }
        effect->openChosen();
    }

    static void recorderInfo(pa_context*, const pa_source_output_info* info, int eol, void* self)
    {
        auto* effect = static_cast<PulseEffect*>(self);
        if (eol == 0 && info) {
            if (info->source == effect->m_sink.monitor && !info->corked)
                effect->m_sink.busy = true;
            return;
        }
        unref(effect->m_sinkQuery);
        effect->m_sinkQuery = nullptr;
        effect->openChosen();
    }

    // The stream the sink's state calls for, once the sink has been asked.
    void openChosen()
    {
        const sound::StreamChoice choice = sound::streamFor(m_server, m_sink.ahead, m_sink.busy);
        m_sink = {};
        if (m_sound && !m_stream)
            openStream(m_spec, choice);
    }

    void openStream(const pa_sample_spec& spec, const sound::StreamChoice& choice)
    {
        m_spec = spec;
        m_choice = choice;
        const std::uint32_t sinkMs = choice.sinkMs;
        Properties what;
        what.set(PA_PROP_MEDIA_ROLE, "event").set(PA_PROP_MEDIA_NAME, m_name);
        m_stream =
            pa_stream_new_with_proplist(m_context, m_name.c_str(), &spec, nullptr, what.get());
        if (!m_stream)
            return;
        pa_stream_set_state_callback(m_stream, &PulseEffect::streamChanged, this);
        pa_stream_set_write_callback(m_stream, &PulseEffect::writable, this);
        pa_buffer_attr attr;
        attr.maxlength = std::uint32_t(-1);
        const auto bytes = [&](std::uint32_t ms) {
            return std::uint32_t(pa_usec_to_bytes(ms * PA_USEC_PER_MSEC, &spec));
        };
        // With the latency adjusted, the server gives the sink what the
        // whole buffer leaves over two requests, halved: sinkMs.
        attr.tlength = bytes(2 * sinkMs + 2 * kRequestMs);
        // The stream plays from the start, and plays silence once it has
        // run dry rather than stopping: so the point it has reached
        // always tells where the sink is playing, and a sound written
        // there is heard at once, however far ahead the sink has mixed.
        attr.prebuf = 0;
        attr.minreq = bytes(kRequestMs);
        attr.fragsize = std::uint32_t(-1);
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0)
            closeStream();
    }

    void closeStream()
    {
        disarm(m_close);
        cancel(m_drain);
        cancel(m_cut);
        cancel(m_sinkQuery);
        m_sink = {};
        m_sound.reset();
        m_placed.reset();
        if (!m_stream)
            return;
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }

    static void streamChanged(pa_stream* stream, void* self)
    {
        auto* effect = static_cast<PulseEffect*>(self);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY)
            effect->feed(kFirstWrite);
        else if (!PA_STREAM_IS_GOOD(state))
            effect->closeStream();
    }

    static void writable(pa_stream*, std::size_t bytes, void* self)
    {
        static_cast<PulseEffect*>(self)->feed(bytes);
    }

    // Hands the server up to `want` more bytes of the sound (or what it
    // asks for, if more), and asks to hear when it has all been played.
    void feed(std::size_t want)
    {
        if (!m_stream || !m_sound || m_cut || pa_stream_get_state(m_stream) != PA_STREAM_READY)
            return;
        const std::size_t total = m_sound->bytes();
        if (m_written >= total)
            return;
        const std::size_t bytes =
            std::min(std::max(want, pa_stream_writable_size(m_stream)), total - m_written);
        const auto* from = reinterpret_cast<const char*>(m_sound->samples.data()) + m_written;
        const bool seek = m_placed.writeAt >= 0;
        if (pa_stream_write(m_stream, from, bytes, nullptr, seek ? m_placed.writeAt : 0,
                            seek ? PA_SEEK_ABSOLUTE : PA_SEEK_RELATIVE) < 0)
            return;
        if (seek)
            m_placed.soundAt = m_placed.writeAt;
        m_placed.writeAt = -1;
        m_written += bytes;
        if (m_written < total)
            return;
        // A sound that cut another: silence over the rest of that one.
        const std::int64_t left =
            m_placed.soundAt >= 0 ? m_placed.silenceTo - (m_placed.soundAt + std::int64_t(total))
                                  : 0;
        m_placed.reset();
        if (left > 0) {
            const std::vector<char> silence(std::size_t(left), 0);
            pa_stream_write(m_stream, silence.data(), silence.size(), nullptr, 0, PA_SEEK_RELATIVE);
        }
        m_drain = pa_stream_drain(m_stream, &PulseEffect::drained, this);
    }

    static void drained(pa_stream*, int success, void* self)
    {
        auto* effect = static_cast<PulseEffect*>(self);
        unref(effect->m_drain);
        effect->m_drain = nullptr;
        // The server has mixed the sound to its end; the sink plays it
        // for as long again as it mixes ahead. Then nothing stays open
        // while the pet is quiet.
        if (success)
            effect->arm(effect->m_close,
                        std::chrono::milliseconds(effect->m_choice.sinkMs + kCloseAfterSinkMs),
                        &PulseEffect::closeNow);
    }

    static void closeNow(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
    {
        static_cast<PulseEffect*>(self)->closeStream();
    }

    // Sets `timer` to call `callback` once, `delay` from now (from now
    // again, if it was set).
    void arm(pa_time_event*& timer, std::chrono::milliseconds delay, pa_time_event_cb_t callback)
    {
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
        timeval when{};
        pa_gettimeofday(&when);
        pa_timeval_add(&when, pa_usec_t(delay.count()) * PA_USEC_PER_MSEC);
        if (timer)
            api->time_restart(timer, &when);
        else
            timer = api->time_new(api, &when, callback, this);
    }

    void disarm(pa_time_event*& timer)
    {
        if (!timer)
            return;
        pa_threaded_mainloop_get_api(m_loop)->time_free(timer);
        timer = nullptr;
    }

    // An operation still running is given up: its callback is not called.
    static void cancel(pa_operation*& op)
    {
        if (!op)
            return;
        pa_operation_cancel(op);
        pa_operation_unref(op);
        op = nullptr;
    }

    static void unref(pa_operation* op)
    {
        if (op)
            pa_operation_unref(op);
    }

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    Clock::time_point m_connectedAt;
    pa_time_event* m_retry = nullptr;
    std::chrono::milliseconds m_retryIn = kFirstRetry;
    pa_stream* m_stream = nullptr;
    pa_sample_spec m_spec{};
    pa_operation* m_drain = nullptr;
    pa_time_event* m_close = nullptr; // the stream closes once its sound is heard
    sound::SoundServer m_server = sound::SoundServer::PulseAudio;
    sound::StreamChoice m_choice;        // the open stream's buffer and way of cutting
    pa_operation* m_cut = nullptr;       // asking where the sink plays, to cut there
    Placement m_placed;                  // where a cutting sound goes
    pa_operation* m_sinkQuery = nullptr; // what the sink is doing
    struct {
        pa_usec_t ahead = 0; // how far it has mixed ahead
        bool busy = false;   // another client plays or records it
        std::uint32_t monitor = PA_INVALID_INDEX;
    } m_sink;
    std::shared_ptr<const sound::Pcm> m_sound; // playing
    std::string m_name;                        // its name, as the server shows it
    std::size_t m_written = 0;
    std::shared_ptr<const sound::Pcm> m_pending; // asked for while connecting
    std::string m_pendingName;
    Clock::time_point m_pendingAt;
};

} // namespace

extern "C" __attribute__((visibility("default"))) sound::SoundEffectPort*
scalewick_sound_effect_create()
{
    return new PulseEffect;
}
