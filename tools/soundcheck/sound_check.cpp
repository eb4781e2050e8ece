// The real playback check: records a sound server's null sink while the
// program's own player plays, and finds every sound in the record.
//
//   sound_check BUILD_DIR [SINK]                  the check
//   sound_check BUILD_DIR SINK --bench [ROUNDS]   the benchmark (below)
//
// run by sound_check.sh (or bench/sound_latency.sh), through
// with_null_sink.sh, which starts the server. The check judges what was
// heard, what was cut and in which order, never how soon: a loaded machine
// may delay any sound (bench/sound_latency.sh measures the onsets). It
// checks that
//   - five gulps one second apart are heard as five onsets in turn, each
//     before the next is called;
//   - three presses of "fly.wav" 200 ms apart are each heard, in turn;
//   - a sound cut by another stops once the other is heard;
//   - the sound client's thread wakes a few times a second while a sound
//     plays, not at every step of the sink (a hundred times a second);
//   - the real program's title screen is heard saying "yeah.wav" (the
//     call's moment taken from strace, when the player looks the file up;
//     the onset after it is printed).
// Where parecord, pacat, pactl and sox are installed it also plays Train's
// guesses and a cut (each run's first sound warms the player up):
//   - while another client holds the sink to a long latency: a recorder
//     of the monitor at its default latency and at 2 s, and a music-like
//     stream at 2 s. Those are recorded by parecord at its default latency
//     (a short-latency recorder would hold the sink short and hide the
//     fault), its clock fixed by a beep; each call also prints how far
//     ahead the sink had mixed, as the server reports it. Every guess must
//     be heard before the next, called two seconds later (a player whose
//     sound waits behind all the sink has mixed ahead is heard two seconds
//     late), a hum that nothing cuts to its end, and the cut must hold;
//   - on a sink suspended after a second idle (module-suspend-on-idle),
//     recorded without keeping it awake: every sound must be heard and the
//     cut must hold; onsets are printed but not judged, since the record
//     has a gap wherever the sink slept and its clock is rough after each;
//   - across a restart of the server while the player runs: every sound
//     called once the server is back must be heard on time, with no action
//     of the player's caller.
// SOUNDCHECK_OTHERS=0 leaves all these out; SOUNDCHECK_ONLY=TEXT runs only
// the conditions whose name holds TEXT. Each condition's record is kept
// with the rest when a check fails (N.f32, mono float at 22050 Hz).
//
// The benchmark plays each condition (and the player alone on a sink at a
// short latency) ROUNDS times (default 3) through the program's player
// and through paplay, a process a sound, and prints per condition and
// player the onset of every sound after the first but the cutting one
// (median / worst, ms after the call), how many of those were heard, and
// how long the hum sounded after the click that cuts it (paplay mixes).
#include "monitor_recorder.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using soundcheck::Nanos;
constexpr std::uint32_t kRate = 22050;
// How far after its call a sound is looked for: the check judges that it
// is heard, not how soon.
constexpr int kSearchMs = 2000;

struct Call {
    std::string name;
    Nanos at = 0;
};

// The sound client's thread (the sound library's main loop), as
// play_sounds reports it.
constexpr const char* kClientThread = "threaded-ml";

// Starts a program in `dir` with its output in `out` (and `out`.err).
pid_t spawn(const std::vector<std::string>& args, const std::string& out, const std::string& dir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (out + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A group of its own, so that strace and the program under it end
    // together.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Runs play_sounds with `plays`, returns its calls as it reported them;
// `clientWakes`, where given, gets the sound client's thread's wake-ups
// (-1 if it reported none).
std::vector<Call> playSounds(const std::string& build, const std::string& scratch,
                             const std::vector<std::string>& plays,
                             long long* clientWakes = nullptr)
{
    std::vector<std::string> args{build + "/play_sounds"};
    args.insert(args.end(), plays.begin(), plays.end());
    const std::string out = scratch + "/play_sounds.out";
    const pid_t pid = spawn(args, out, build);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    std::vector<Call> calls;
    std::istringstream lines(readAll(out));
    std::string word, name;
    long long at = 0;
    if (clientWakes)
        *clientWakes = -1;
    while (lines >> word >> name >> at) {
        if (word == "play")
            calls.push_back({name, at});
        else if (word == "thread" && name == kClientThread && clientWakes)
            *clientWakes = at;
    }
    if (calls.size() != plays.size())
        std::fprintf(stderr, "play_sounds reported %zu of %zu calls: %s\n", calls.size(),
                     plays.size(), readAll(out + ".err").c_str());
    return calls;
}

// The real program, under strace, until its title has said "yeah.wav";
// the moment the player looked the file up.
Nanos titleCall(const std::string& build, const std::string& scratch)
{
    const std::string log = scratch + "/title.strace";
    const pid_t pid = spawn({"strace", "-f", "-qq", "-ttt", "--seccomp-bpf", "-e",
                             "trace=stat,newfstatat,statx", "-o", log, build + "/scalewick"},
                            scratch + "/title.out", scratch);
    if (pid <= 0)
        return 0;
    Nanos call = 0;
    for (int waited = 0; waited < 25000 && call == 0; waited += 100) {
        sleepMs(100);
        std::istringstream lines(readAll(log));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("/yeah.wav\"") == std::string::npos)
                continue;
            std::istringstream words(line);
            std::string thread, seconds;
            words >> thread >> seconds;
            call = Nanos(std::stold(seconds) * 1e9L);
            break;
        }
    }
    sleepMs(1000);
    kill(-pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return call;
}

struct Heard {
    bool heard = false;
    double latencyMs = 0;
    double score = 0;
};

// Sound `name`, called at `call`, looked for in the record up to
// `withinMs` after the call.
Heard find(const soundcheck::MonitorRecorder& rec, const std::string& build, const Call& call,
           int withinMs, int beforeMs = 20)
{
    const std::vector<float> sound = soundcheck::loadSound(build + "/" + call.name, kRate);
    const std::size_t from = rec.indexAt(call.at - Nanos(beforeMs) * 1'000'000);
    const std::size_t to = rec.indexAt(call.at + Nanos(withinMs) * 1'000'000);
    const soundcheck::Match m = soundcheck::findSound(rec.samples(), sound, from, to, kRate);
    Heard h;
    h.score = m.score;
    h.heard = m.score >= 0.7;
    h.latencyMs = double(rec.timeOf(m.at) - call.at) / 1e6;
    return h;
}

// The first onset of sound `call` in the record from `from` on, up to
// `until`: the first stretch that matches, at its best match. Sounds that
// repeat are each found in turn (each search starting after the onset
// found before), where the best match of a wide stretch could be any of
// them.
Heard findFirst(const soundcheck::MonitorRecorder& rec, const std::string& build, const Call& call,
                Nanos from, Nanos until)
{
    const std::vector<float> sound = soundcheck::loadSound(build + "/" + call.name, kRate);
    // findSound matches from the sound's first loud sample on, `lead` into
    // it: the stretches are of those samples, the onsets `lead` before.
    float peak = 0;
    for (float v : sound)
        peak = std::max(peak, std::fabs(v));
    std::size_t lead = 0;
    while (lead < sound.size() && std::fabs(sound[lead]) < 0.05f * peak)
        ++lead;
    const std::size_t step = kRate / 40; // 25 ms
    const std::size_t end = rec.indexAt(until) + lead;
    Heard h;
    for (std::size_t p = rec.indexAt(from) + lead; p < end; p += step) {
        soundcheck::Match m =
            soundcheck::findSound(rec.samples(), sound, p, std::min(p + step, end), kRate);
        if (m.score < 0.7)
            continue;
        // The best match just past the stretch may be better still.
        m = soundcheck::findSound(rec.samples(), sound, p, std::min(p + 2 * step, end), kRate);
        h.heard = true;
        h.score = m.score;
        h.latencyMs = double(rec.timeOf(m.at) - call.at) / 1e6;
        return h;
    }
    return h;
}

// Each of `calls` heard in turn: each looked for from its call (or just
// after the onset of the one before, a match's length) up to `withinMs`
// after its call, or up to the next call where that comes a second or so
// later (so a lost sound is named, not the next one found in its place).
// The onsets come out in the calls' order.
std::vector<Heard> findInTurn(const soundcheck::MonitorRecorder& rec, const std::string& build,
                              const std::vector<Call>& calls, int withinMs)
{
    std::vector<Heard> found;
    Nanos after = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        const Nanos from = std::max(call.at - Nanos(20) * 1'000'000, after);
        const bool nextApart =
            i + 1 < calls.size() && calls[i + 1].at - call.at >= Nanos(900'000'000);
        const Nanos until = nextApart ? calls[i + 1].at : call.at + Nanos(withinMs) * 1'000'000;
        const Heard h = findFirst(rec, build, call, from, until);
        if (h.heard)
            after = call.at + Nanos(h.latencyMs * 1e6) + Nanos(50) * 1'000'000;
        found.push_back(h);
    }
    return found;
}

// How long the record holds sound from `from` on, in 20 ms windows.
double soundingSeconds(const soundcheck::MonitorRecorder& rec, Nanos from, int forMs)
{
    const auto& s = rec.samples();
    const std::size_t w = kRate / 50;
    std::size_t loud = 0;
    const std::size_t end = std::min(s.size(), rec.indexAt(from + Nanos(forMs) * 1'000'000));
    for (std::size_t p = rec.indexAt(from); p + w <= end; p += w) {
        double sum = 0;
        for (std::size_t k = 0; k < w; ++k)
            sum += double(s[p + k]) * s[p + k];
        if (std::sqrt(sum / w) > 0.02)
            ++loud;
    }
    return loud * 0.02;
}

// Sounds played while another client of the server holds the sink to a
// long latency, so that the sink mixes far ahead of what it plays.
struct Condition {
    const char* what;
    std::vector<std::string> client; // the other client, left running
    std::vector<std::string> plays;
    enum class Server {
        Running,    // as it is, recorded by parecord at its default latency
        Alone,      // recorded at a short latency, the player alone on it
        Suspending, // suspends the sink after a second idle
        Restarted,  // stopped and started again while the player runs
    } server = Server::Running;
};

// The script with_null_sink.sh names in `variable`, run with `arg`.
bool runScript(const char* variable, const std::string& arg = "")
{
    const char* script = std::getenv(variable);
    return script && std::system(("'" + std::string(script) + "' " + arg).c_str()) == 0;
}

// How far ahead the sink has mixed, as the server reports it, every
// 100 ms while a condition runs: a sound mixed now is heard that much
// later (the sink takes back what it mixed ahead only as far as its
// present latency allows).
struct SinkAhead {
    std::atomic<bool> stop{false};
    std::vector<std::pair<Nanos, double>> samples; // wall, ms
    std::vector<std::pair<Nanos, bool>> suspended; // wall, the sink suspended
    Nanos back = 0;                                // a restarted server answered again
    std::thread thread;

    void start()
    {
        thread = std::thread([this] {
            while (!stop.load()) {
                const Nanos at = soundcheck::wallNow();
                if (FILE* out = popen("pactl list sinks 2>/dev/null", "r")) {
                    char line[512];
                    while (std::fgets(line, sizeof line, out)) {
                        double usec = 0;
                        char state[64] = "";
                        if (std::sscanf(line, " State: %63s", state) == 1)
                            suspended.emplace_back(at, std::string(state) == "SUSPENDED");
                        if (std::sscanf(line, " Latency: %lf usec", &usec) == 1) {
                            samples.emplace_back(at, usec / 1000);
                            break;
                        }
                    }
                    while (std::fgets(line, sizeof line, out)) {
                    }
                    pclose(out);
                }
                sleepMs(100);
            }
        });
    }
    void finish()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
    // The last report before `t`, in ms (-1 when none).
    double before(Nanos t) const
    {
        double ms = -1;
        for (const auto& [at, v] : samples)
            if (at <= t)
                ms = v;
        return ms;
    }
    // The sink was suspended at the last report before `t`.
    bool suspendedBefore(Nanos t) const
    {
        bool was = false;
        for (const auto& [at, v] : suspended)
            if (at <= t)
                was = v;
        return was;
    }
};

// Runs `client`, records the sink passively (so as to ask it nothing
// short), fixes the record's clock with a beep heard by a short-latency
// recorder, lets the sink fall back to the client's latency, then plays.
// Plays `plays` ("name@ms", as play_sounds takes them) and returns the
// calls.
using Player = std::function<std::vector<Call>(const std::vector<std::string>&)>;

// paplay, a process a sound, started at each moment (it mixes rather than
// cuts).
std::vector<Call> playWithPaplay(const std::string& build, const std::string& scratch,
                                 const std::vector<std::string>& plays)
{
    std::vector<Call> calls;
    std::vector<pid_t> pids;
    const Nanos start = soundcheck::wallNow();
    for (const std::string& play : plays) {
        const auto at = play.find('@');
        const std::string name = play.substr(0, at);
        const Nanos due = start + Nanos(std::stoi(play.substr(at + 1))) * 1'000'000;
        const Nanos now = soundcheck::wallNow();
        if (due > now)
            std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
        calls.push_back({name, soundcheck::wallNow()});
        pids.push_back(spawn({"paplay", build + "/" + name}, scratch + "/paplay.out", scratch));
    }
    for (const pid_t pid : pids) {
        int status = 0;
        if (pid > 0)
            waitpid(pid, &status, 0);
    }
    return calls;
}

std::unique_ptr<soundcheck::MonitorRecorder>
playUnder(const Condition& condition, const Player& play, const std::string& scratch,
          const std::string& sink, std::vector<Call>& calls, SinkAhead& ahead)
{
    const std::vector<std::string>& plays = condition.plays;
    using soundcheck::MonitorRecorder;
    if (condition.server == Condition::Server::Alone) {
        // Recorded at a short latency, which the sink keeps to.
        auto rec = std::make_unique<MonitorRecorder>(sink, sink + ".monitor", kRate);
        for (int waited = 0; waited < 10000 && rec->recordedSeconds() < 1.0; waited += 50)
            sleepMs(50);
        ahead.start();
        calls = play(plays);
        ahead.finish();
        sleepMs(300);
        rec->stop();
        return rec->ok() ? std::move(rec) : nullptr;
    }
    if (condition.server == Condition::Server::Suspending) {
        // Recorded without keeping the sink awake: every sound comes after
        // more than the idle second, to a suspended sink. The record has
        // gaps where the sink slept, and its clock is only roughly known
        // after each.
        if (!runScript("SOUNDCHECK_SUSPENDING", "on"))
            return nullptr;
        auto rec = std::make_unique<MonitorRecorder>(sink + ".monitor", kRate,
                                                     MonitorRecorder::LetSuspend{});
        sleepMs(2500);
        ahead.start();
        calls = play(plays);
        ahead.finish();
        sleepMs(300);
        rec->stop();
        runScript("SOUNDCHECK_SUSPENDING", "off");
        return rec->ok() ? std::move(rec) : nullptr;
    }
    if (condition.server == Condition::Server::Restarted) {
        // The player's first sound, then the server goes and comes back,
        // and is recorded from then on.
        std::thread player([&] { calls = play(plays); });
        sleepMs(800);
        const bool restarted = runScript("SOUNDCHECK_RESTART_SERVER");
        ahead.back = soundcheck::wallNow();
        auto rec =
            restarted ? std::make_unique<MonitorRecorder>(sink, sink + ".monitor", kRate) : nullptr;
        player.join();
        sleepMs(300);
        if (!rec)
            return nullptr;
        rec->stop();
        return rec->ok() ? std::move(rec) : nullptr;
    }
    const pid_t client =
        condition.client.empty() ? -1 : spawn(condition.client, scratch + "/client.out", scratch);
    sleepMs(500);
    const std::string raw = scratch + "/passive.f32";
    const pid_t recorder =
        spawn({"parecord", "--device=" + sink + ".monitor", "--raw", "--format=float32le",
               "--channels=1", "--rate=" + std::to_string(kRate), raw},
              scratch + "/passive.out", scratch);
    sleepMs(300);
    Nanos beepAt = 0;
    {
        soundcheck::MonitorRecorder paced(sink, sink + ".monitor", kRate);
        for (int waited = 0; waited < 10000 && paced.recordedSeconds() < 0.5; waited += 50)
            sleepMs(50);
        paced.beep();
        sleepMs(400);
        paced.stop();
        const std::size_t at = soundcheck::firstWhere(paced.samples(), 0, 0.1, true, kRate, 2);
        if (at < paced.samples().size())
            beepAt = paced.timeOf(at);
    }
    // The sink goes back to the client's latency and mixes ahead again.
    sleepMs(2500);
    ahead.start();
    calls = play(plays);
    ahead.finish();
    sleepMs(2500);
    for (const pid_t pid : {recorder, client}) {
        if (pid <= 0)
            continue;
        kill(-pid, SIGINT);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::vector<float> samples;
    {
        std::ifstream in(raw, std::ios::binary);
        float v;
        while (in.read(reinterpret_cast<char*>(&v), sizeof v))
            samples.push_back(v);
    }
    auto passive = std::make_unique<soundcheck::MonitorRecorder>(std::move(samples), kRate);
    if (beepAt == 0 || !passive->anchorFirstSound(beepAt))
        passive.reset();
    return passive;
}

// The conditions of other clients and of the server. The first sound of
// each warms the player up (a process's first sound opens its stream);
// then Train's guesses, and a cut: the last sound cuts the one before.
std::vector<Condition> otherConditions(const std::string& sink, const std::string& quiet)
{
    const std::vector<std::string> underPlays{"hum.wav@0",      "gulp.wav@2500", "gulp.wav@4450",
                                              "gulp.wav@6400",  "gulp.wav@8350", "hum.wav@10300",
                                              "click.wav@10600"};
    using Server = Condition::Server;
    return {
        {"recorder, default latency",
         {"parecord", "--device=" + sink + ".monitor", "/dev/null"},
         underPlays},
        {"recorder, 2 s latency",
         {"parecord", "--device=" + sink + ".monitor", "--latency-msec=2000", "/dev/null"},
         underPlays},
        {"music stream, 2 s latency", {"pacat", "--latency-msec=2000", quiet}, underPlays},
        // Each sound after the sink has slept for over a second.
        {"sink suspended when idle",
         {},
         {"hum.wav@0", "gulp.wav@3000", "gulp.wav@5500", "hum.wav@8000", "click.wav@8300"},
         Server::Suspending},
        // The server is restarted at 800 ms (back within two or three
        // seconds).
        {"server restarted",
         {},
         {"gulp.wav@0", "gulp.wav@5000", "gulp.wav@6000", "hum.wav@7000", "click.wav@7300"},
         Server::Restarted},
    };
}

// The benchmark: each condition, the player against paplay, `rounds`
// times; onsets of every sound after the warm-up but the cutting one.
int bench(const std::string& build, const std::string& scratch, const std::string& sink,
          std::vector<Condition> conditions, int rounds)
{
    conditions.insert(conditions.begin(),
                      {"alone", {}, conditions[0].plays, Condition::Server::Alone});
    const std::pair<const char*, Player> players[] = {
        {"scalewick",
         [&](const std::vector<std::string>& p) { return playSounds(build, scratch, p); }},
        {"paplay",
         [&](const std::vector<std::string>& p) { return playWithPaplay(build, scratch, p); }},
    };
    std::printf("\n%-28s %-10s %22s %14s %18s\n", "condition", "player", "onset ms, median/worst",
                "heard of sent", "hum after the cut");
    const char* only = std::getenv("SOUNDCHECK_ONLY"); // a condition's name holds it
    for (const Condition& c : conditions)
        for (const auto& [name, play] : players) {
            if (only && std::string(c.what).find(only) == std::string::npos)
                break;
            std::vector<double> onsets, cuts;
            int sent = 0, heard = 0;
            for (int r = 0; r < rounds; ++r) {
                std::vector<Call> calls;
                SinkAhead ahead;
                const auto rec = playUnder(c, play, scratch, sink, calls, ahead);
                const std::size_t n = c.plays.size();
                sent += int(n) - 2;
                if (!rec || calls.size() != n)
                    continue;
                const bool rough = c.server == Condition::Server::Suspending;
                for (std::size_t i = 1; i + 1 < n; ++i) {
                    const Heard h = rough ? find(*rec, build, calls[i], 1500, 1500)
                                          : find(*rec, build, calls[i], 600);
                    if (h.heard) {
                        ++heard;
                        if (!rough)
                            onsets.push_back(h.latencyMs);
                    }
                }
                cuts.push_back(soundingSeconds(*rec, calls[n - 2].at, 2000));
            }
            std::sort(onsets.begin(), onsets.end());
            std::sort(cuts.begin(), cuts.end());
            char onset[64] = "-", cut[64] = "-", count[32];
            if (!onsets.empty())
                std::snprintf(onset, sizeof onset, "%.0f / %.0f", onsets[onsets.size() / 2],
                              onsets.back());
            if (!cuts.empty())
                std::snprintf(cut, sizeof cut, "%.2f s", cuts[cuts.size() / 2]);
            std::snprintf(count, sizeof count, "%d / %d", heard, sent);
            std::printf("%-28s %-10s %22s %14s %18s\n", c.what, name, onset, count, cut);
            std::fflush(stdout);
        }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_check BUILD_DIR [SINK]\n");
        return 2;
    }
    const std::string build = argv[1];
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string sink = argc > 2 ? argv[2] : "nullsink";
    char scratchName[] = "/tmp/soundcheck.XXXXXX";
    const std::string scratch = mkdtemp(scratchName) ? scratchName : "/tmp";
    // A quiet file for the music-like client.
    const std::string quiet = scratch + "/quiet.wav";
    std::system(
        ("sox -n -r 44100 -c 2 -b 16 '" + quiet + "' synth 60 sine 220 vol 0.01 2>/dev/null")
            .c_str());
    if (argc > 3 && std::string(argv[3]) == "--bench") {
        const int status = bench(build, scratch, sink, otherConditions(sink, quiet),
                                 argc > 4 ? std::max(1, std::atoi(argv[4])) : 3);
        std::system(("rm -rf '" + scratch + "'").c_str());
        return status;
    }

    soundcheck::MonitorRecorder rec(sink, sink + ".monitor", kRate);
    if (!rec.ok()) {
        std::fprintf(stderr, "%s\n", rec.error().c_str());
        return 2;
    }
    // The recording settles first: a second of the sink running.
    for (int waited = 0; waited < 10000 && rec.recordedSeconds() < 1.0; waited += 50)
        sleepMs(50);
    sleepMs(200);
    const auto gulps = playSounds(
        build, scratch,
        {"gulp.wav@0", "gulp.wav@1000", "gulp.wav@2000", "gulp.wav@3000", "gulp.wav@4000"});
    const auto flies = playSounds(build, scratch, {"fly.wav@0", "fly.wav@200", "fly.wav@400"});
    const auto cut = playSounds(build, scratch, {"hum.wav@0", "click.wav@300"});
    long long humWakes = -1;
    const auto hum = playSounds(build, scratch, {"hum.wav@0"}, &humWakes);
    const bool strace = std::system("strace -V >/dev/null 2>&1") == 0;
    const Nanos title = strace ? titleCall(build, scratch) : 0;
    sleepMs(300);
    rec.stop();
    // Kept with the rest when a check fails: sox -t f32 -r 22050 -c 1 heard.f32 heard.wav
    std::ofstream(scratch + "/heard.f32", std::ios::binary)
        .write(reinterpret_cast<const char*>(rec.samples().data()),
               std::streamsize(rec.samples().size() * sizeof(float)));
    const std::vector<Condition> conditions = otherConditions(sink, quiet);
    struct Run {
        const Condition* condition;
        std::vector<Call> calls;
        std::unique_ptr<soundcheck::MonitorRecorder> rec;
        std::unique_ptr<SinkAhead> ahead = std::make_unique<SinkAhead>();
    };
    std::vector<Run> runs;
    const char* othersWanted = std::getenv("SOUNDCHECK_OTHERS");
    const bool others = !(othersWanted && std::string(othersWanted) == "0") &&
                        std::system("command -v parecord >/dev/null && command -v pacat "
                                    ">/dev/null && command -v sox >/dev/null && command -v "
                                    "pactl >/dev/null") == 0;
    const char* only = std::getenv("SOUNDCHECK_ONLY"); // a condition's name holds it
    if (others)
        for (const Condition& c : conditions) {
            if (only && std::string(c.what).find(only) == std::string::npos)
                continue;
            Run run{&c, {}, nullptr};
            run.rec = playUnder(
                c, [&](const std::vector<std::string>& p) { return playSounds(build, scratch, p); },
                scratch, sink, run.calls, *run.ahead);
            if (run.rec)
                std::ofstream(scratch + "/" + std::to_string(runs.size()) + ".f32",
                              std::ios::binary)
                    .write(reinterpret_cast<const char*>(run.rec->samples().data()),
                           std::streamsize(run.rec->samples().size() * sizeof(float)));
            runs.push_back(std::move(run));
        }
    std::printf(
        "recorded %.1f s; calls and onsets on the wall clock, at the sink's input (+-10 ms)\n",
        double(rec.samples().size()) / kRate);

    int failures = 0;
    const auto check = [&](bool ok, const std::string& what) {
        if (!ok) {
            std::printf("FAIL: %s\n", what.c_str());
            ++failures;
        }
    };
    // The calls from `first` on heard, in turn, those from `judged` on
    // judged; one followed a second or so later by the next is heard
    // before that next call (findInTurn). `note` adds to each call's line.
    using Note = std::function<std::string(std::size_t)>;
    const auto inTurn = [&](const std::string& scenario, const soundcheck::MonitorRecorder& r,
                            const std::vector<Call>& calls, std::size_t first, std::size_t judged,
                            const Note& note) {
        std::vector<Heard> found(std::min(first, calls.size()));
        const std::vector<Call> searched(calls.begin() + std::ptrdiff_t(found.size()), calls.end());
        for (const Heard& h : findInTurn(r, build, searched, kSearchMs))
            found.push_back(h);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Heard& h = found[i];
            std::printf("%-28s %-10s +%5.0f ms  %s onset %6.1f ms after the call (match %.2f)%s\n",
                        scenario.c_str(), calls[i].name.c_str(),
                        double(calls[i].at - calls[0].at) / 1e6,
                        i < first ? "not looked for,"
                        : h.heard ? "heard,"
                                  : "NOT HEARD",
                        h.latencyMs, h.score, note ? note(i).c_str() : "");
            if (i < judged)
                continue;
            const std::string which =
                scenario + ": " + calls[i].name + " #" + std::to_string(i + 1);
            const bool nextApart =
                i + 1 < calls.size() && calls[i + 1].at - calls[i].at >= Nanos(900'000'000);
            check(h.heard, which + (nextApart ? " not heard before the next call"
                                              : " not heard after the one before"));
        }
        return found;
    };
    // `cutter`, heard at its onset, cuts what was playing: from there on
    // the record sounds no longer than `cutter` itself.
    const auto cutHolds = [&](const soundcheck::MonitorRecorder& r, const Call& cutter,
                              const Heard& h) {
        const double length =
            double(soundcheck::loadSound(build + "/" + cutter.name, kRate).size()) / kRate;
        const double after = soundingSeconds(r, cutter.at + Nanos(h.latencyMs * 1e6), 2000);
        std::printf("%-28s %s lasts %.2f s; from its onset on %.2f s sounded\n", "",
                    cutter.name.c_str(), length, after);
        return h.heard && after <= length + 0.1;
    };
    const auto report = [&](const char* scenario, const std::vector<Call>& calls,
                            std::size_t expected) {
        check(calls.size() == expected,
              std::string(scenario) + ": the player did not make every call");
        return inTurn(scenario, rec, calls, 0, 0, nullptr);
    };
    report("five gulps 1 s apart", gulps, 5);
    report("three flies 200 ms apart", flies, 3);
    const std::vector<Heard> cutHeard = report("hum cut by click at 300 ms", cut, 2);
    if (cut.size() == 2)
        check(cutHolds(rec, cut[1], cutHeard[1]), "the second sound did not cut the first");
    report("hum alone", hum, 1);
    {
        // Connecting, opening the stream and the end of the sound take a
        // few wake-ups of their own; a client woken at every 10 ms step of
        // the sink would add some 130 over the hum's 1.28 s.
        constexpr long long kMostWakes = 40;
        std::printf("%-28s the sound client's thread woke %lld times in the whole run\n", "",
                    humWakes);
        check(humWakes >= 0, std::string("hum alone: no thread ") + kClientThread + " reported");
        check(humWakes <= kMostWakes, "hum alone: the sound client woke more than " +
                                          std::to_string(kMostWakes) + " times");
    }
    if (!strace)
        std::printf("the title's first sound: not checked, strace is not installed\n");
    else
        check(title != 0,
              "the title's yeah.wav was never called (see " + scratch + "/title.strace)");
    if (title != 0) {
        const Heard h = findFirst(rec, build, {"yeah.wav", title}, title - Nanos(20) * 1'000'000,
                                  title + Nanos(kSearchMs) * 1'000'000);
        std::printf("%-28s %-10s %s onset %6.1f ms after the call (match %.2f)\n",
                    "the title's first sound", "yeah.wav", h.heard ? "heard," : "NOT HEARD",
                    h.latencyMs, h.score);
        check(h.heard, "the title's first sound was not heard");
    }
    if (!others)
        std::printf("other clients: not checked (SOUNDCHECK_OTHERS=0, or parecord, pacat or "
                    "sox missing)\n");
    for (const Run& run : runs) {
        const std::string scenario = run.condition->what;
        check(run.rec != nullptr, scenario + ": the record's clock could not be fixed");
        if (!run.rec)
            continue;
        const std::vector<std::string>& plays = run.condition->plays;
        check(run.calls.size() == plays.size(), scenario + ": the player did not make every call");
        const std::size_t n = run.calls.size();
        const Note sinkNote = [&](std::size_t i) {
            const double ahead = run.ahead->before(run.calls[i].at);
            return std::string("; sink ") +
                   (run.ahead->suspendedBefore(run.calls[i].at) ? "suspended"
                    : ahead >= 0 ? "mixed " + std::to_string(int(ahead)) + " ms ahead"
                                 : "not asked");
        };
        std::vector<Heard> found;
        if (run.condition->server == Condition::Server::Suspending) {
            // Across the gaps of a sink that slept the record's clock is
            // rough: there each sound is only looked for near its call.
            for (std::size_t i = 0; i < n; ++i) {
                found.push_back(find(*run.rec, build, run.calls[i], 1500, 1500));
                const Heard& h = found.back();
                std::printf("%-28s %-10s +%5.0f ms  %s onset %6.1f ms after the call (match "
                            "%.2f)%s\n",
                            scenario.c_str(), run.calls[i].name.c_str(),
                            double(run.calls[i].at - run.calls[0].at) / 1e6,
                            h.heard ? "heard," : "NOT HEARD", h.latencyMs, h.score,
                            sinkNote(i).c_str());
                if (i > 0)
                    check(h.heard, scenario + ": " + run.calls[i].name + " #" +
                                       std::to_string(i + 1) + " not heard");
            }
        } else {
            // Before a restarted server is back there is nothing to hear;
            // the first sound warms the player up and is not judged.
            std::size_t away = 0;
            while (away < n && run.calls[away].at < run.ahead->back)
                ++away;
            found = inTurn(scenario, *run.rec, run.calls, away, std::max<std::size_t>(away, 1),
                           sinkNote);
            // A sound nothing cuts is heard to its end: a stream closed once
            // the sink has mixed it, not played it, would lose its last
            // second.
            if (n > 1 && plays[0].rfind("hum.wav@", 0) == 0 && found[0].heard) {
                const double hum =
                    double(soundcheck::loadSound(build + "/hum.wav", kRate).size()) / kRate;
                const double heard = soundingSeconds(
                    *run.rec, run.calls[0].at + Nanos(found[0].latencyMs * 1e6), 2000);
                std::printf("%-28s hum.wav uncut: %.2f s of %.2f s sounded\n", "", heard, hum);
                check(heard > hum - 0.15, scenario + ": the first hum did not play to its end");
            }
        }
        // The click, the last call, cuts the hum.
        if (n == plays.size())
            check(cutHolds(*run.rec, run.calls[n - 1], found[n - 1]),
                  scenario + ": the click did not cut the hum");
    }
    if (failures == 0) {
        std::printf("sound check passed\n");
        std::system(("rm -rf '" + scratch + "'").c_str());
    }
    return failures == 0 ? 0 : 1;
}
