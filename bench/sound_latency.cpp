// What a listener hears, and when: the time from a play call to the first
// sample of the sound at the sound server's sink, for the pet's player and
// for the other ways a program could play an effect, side by side with
// paplay in the same run. Run by sound_latency.sh, which starts a server
// with a null sink; never by ./test.
//
//   sound_latency [ROUNDS]
//
// Players: "scalewick" (the program's own player and module: PCM decoded
// once, one stream of the PulseAudio client library), "QAudioSink" (Qt
// Multimedia fed with the same PCM), "libcanberra" (the server's sample
// cache, each sound uploaded once) and "paplay" (a process a sound).
// Scenarios, each ROUNDS times (default 5):
//   one   a 30 ms beep;
//   ten   the beep ten times 100 ms apart;
//   cut   a 1 s tone, then 50 ms later a sound of silence that cuts it
//         (paplay mixes rather than cuts).
#include "monitor_recorder.h"

#include "sound/player.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#ifdef SCALEWICK_BENCH_QTSINK
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#endif
#ifdef SCALEWICK_BENCH_CANBERRA
#include <canberra.h>
#endif

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using soundcheck::Nanos;
constexpr std::uint32_t kRate = 22050;

// A mono 16-bit WAV file of `seconds` of a sine (or silence).
void writeWav(const std::string& path, double seconds, double hz, double level)
{
    const auto frames = std::uint32_t(seconds * kRate);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v =
            std::int16_t(std::lround(level * 32767 * std::sin(2 * M_PI * hz * i / kRate)));
        data += char(v & 0xFF);
        data += char((v >> 8) & 0xFF);
    }
    const auto le32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream(path, std::ios::binary)
        << "RIFF" << le32(36 + std::uint32_t(data.size())) << "WAVEfmt " << le32(16) << le16(1)
        << le16(1) << le32(kRate) << le32(kRate * 2) << le16(2) << le16(16) << "data"
        << le32(std::uint32_t(data.size())) << data;
}

// A way to play a sound file by name (the files lie in the current folder).
struct Player {
    std::string name;
    std::function<void(const std::string&)> play;
    bool cuts = true;
};

struct Call {
    std::string sound;
    Nanos at;
};

// Runs `plays` (sound, ms after the start) through `player`, then waits
// `tailMs`; returns the calls' moments.
std::vector<Call> perform(const Player& player,
                          const std::vector<std::pair<std::string, int>>& plays, int tailMs)
{
    std::vector<Call> calls;
    QEventLoop loop;
    int last = 0;
    for (const auto& [sound, ms] : plays) {
        last = std::max(last, ms);
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, [&, sound = sound] {
            calls.push_back({sound, soundcheck::wallNow()});
            player.play(sound);
        });
    }
    QTimer::singleShot(last + tailMs, &loop, &QEventLoop::quit);
    loop.exec();
    return calls;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string cell(const std::vector<double>& v)
{
    if (v.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f / %.0f", median(v),
                  *std::max_element(v.begin(), v.end()));
    return text;
}

pid_t spawnQuiet(const std::vector<std::string>& args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    signal(SIGCHLD, SIG_IGN); // paplay's processes reap themselves

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    writeWav("beep.wav", 0.03, 1000, 0.5);
    writeWav("tone.wav", 1.0, 440, 0.5);
    writeWav("hush.wav", 0.3, 0, 0);

    soundcheck::MonitorRecorder rec("nullsink", "nullsink.monitor", kRate);
    if (!rec.ok()) {
        std::fprintf(stderr, "%s\n", rec.error().c_str());
        return 1;
    }

    std::vector<Player> players;
    sound::Player ours(
        {QCoreApplication::applicationDirPath() + "/../" + sound::kSoundModuleFile, {}, 0, {}, {}});
    players.push_back({"scalewick", [&](const std::string& s) { ours.play(s); }});
#ifdef SCALEWICK_BENCH_QTSINK
    // The same decoded PCM, through Qt Multimedia: a new sound stops the
    // sink and starts it again on the new samples.
    QAudioFormat format;
    format.setSampleRate(int(kRate));
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSink sink(QMediaDevices::defaultAudioOutput(), format);
    QBuffer buffer;
    std::map<std::string, QByteArray> pcm;
    for (const char* s : {"beep.wav", "tone.wav", "hush.wav"}) {
        QFile f(QString::fromLatin1(s));
        f.open(QIODevice::ReadOnly);
        pcm[s] = f.readAll().mid(44);
    }
    players.push_back({"QAudioSink", [&](const std::string& s) {
                           sink.stop();
                           buffer.close();
                           buffer.setData(pcm[s]);
                           buffer.open(QIODevice::ReadOnly);
                           sink.start(&buffer);
                       }});
#endif
#ifdef SCALEWICK_BENCH_CANBERRA
    // The server's sample cache: each sound uploaded once, then played by
    // name; a new sound cancels the one playing.
    ca_context* canberra = nullptr;
    ca_context_create(&canberra);
    ca_context_change_props(canberra, CA_PROP_APPLICATION_NAME, "sound_latency", nullptr);
    ca_context_open(canberra);
    for (const char* s : {"beep.wav", "tone.wav", "hush.wav"}) {
        const std::string path = (QDir::currentPath() + "/" + s).toStdString();
        ca_context_cache(canberra, CA_PROP_EVENT_ID, s, CA_PROP_MEDIA_FILENAME, path.c_str(),
                         nullptr);
    }
    players.push_back(
        {"libcanberra", [&](const std::string& s) {
             const std::string path =
                 (QDir::currentPath() + "/" + QString::fromStdString(s)).toStdString();
             ca_context_cancel(canberra, 1);
             ca_context_play(canberra, 1, CA_PROP_EVENT_ID, s.c_str(), CA_PROP_MEDIA_FILENAME,
                             path.c_str(), nullptr);
         }});
#endif
    players.push_back({"paplay", [](const std::string& s) { spawnQuiet({"paplay", s}); }, false});

    // Settle: the sink runs, and every player has played once.
    QElapsedTimer settle;
    settle.start();
    while (rec.recordedSeconds() < 1.0 && settle.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (const Player& p : players)
        perform(p, {{"hush.wav", 0}}, 600);

    struct Row {
        std::vector<Call> one, ten, cut;
    };
    std::map<std::string, std::vector<Row>> runs;
    for (int r = 0; r < rounds; ++r) {
        for (const Player& p : players) {
            Row row;
            row.one = perform(p, {{"beep.wav", 0}}, 500);
            std::vector<std::pair<std::string, int>> ten;
            for (int i = 0; i < 10; ++i)
                ten.emplace_back("beep.wav", i * 100);
            row.ten = perform(p, ten, 500);
            row.cut = perform(p, {{"tone.wav", 0}, {"hush.wav", 50}}, 1400);
            runs[p.name].push_back(row);
        }
    }
    rec.stop();
    const auto& heard = rec.samples();
    // The first loud sample in [from, to).
    const auto onset = [&](Nanos from, Nanos to) -> double {
        const std::size_t a = rec.indexAt(from), b = rec.indexAt(to);
        for (std::size_t i = a; i < b && i < heard.size(); ++i)
            if (std::fabs(heard[i]) > 0.1)
                return double(rec.timeOf(i) - from) / 1e6;
        return NAN;
    };

    std::printf("\nOnsets at the null sink, ms after the call (median / worst of %d rounds; ten: "
                "of all 10 x %d)\n",
                rounds, rounds);
    std::printf("%-12s %14s %18s %14s %18s\n", "player", "one sound", "ten, 100 ms apart",
                "heard of ten", "cut after 50 ms");
    for (const Player& p : players) {
        std::vector<double> one, ten, cut;
        int heardTen = 0, calledTen = 0;
        bool mixed = false;
        for (const Row& row : runs[p.name]) {
            for (const Call& c : row.one) {
                const double ms = onset(c.at - 10'000'000, c.at + 400'000'000);
                if (!std::isnan(ms))
                    one.push_back(ms - 10);
            }
            // Each beep is looked for after the one before has begun and
            // up to 400 ms after its call: a player that cuts ends a beep
            // at the next, one that mixes lets beeps overlap.
            Nanos after = 0;
            for (const Call& c : row.ten) {
                ++calledTen;
                const Nanos from = std::max(c.at - 10'000'000, after);
                const double ms = onset(from, c.at + 400'000'000);
                if (!std::isnan(ms)) {
                    const Nanos at = from + Nanos(ms * 1e6);
                    ten.push_back(double(at - c.at) / 1e6);
                    after = at + 40'000'000;
                    ++heardTen;
                }
            }
            if (row.cut.size() == 2) {
                // The tone, once started, falls silent: how long after the
                // call of the sound that cuts it.
                const double start = onset(row.cut[0].at - 10'000'000, row.cut[0].at + 400'000'000);
                if (std::isnan(start))
                    continue;
                const std::size_t from = rec.indexAt(row.cut[0].at + Nanos((start - 10) * 1e6));
                const std::size_t quiet =
                    soundcheck::firstWhere(heard, from, 0.02, false, kRate, 5);
                const double ms =
                    double(rec.timeOf(std::min(quiet, heard.size() - 1)) - row.cut[1].at) / 1e6;
                if (ms > 500)
                    mixed = true;
                else
                    cut.push_back(ms);
            }
        }
        char heardText[32];
        std::snprintf(heardText, sizeof heardText, "%d / %d", heardTen, calledTen);
        const std::string cutText = mixed || !p.cuts ? "none (mixes)"
                                    : cut.empty()    ? "tone unheard"
                                                     : cell(cut);
        std::printf("%-12s %14s %18s %14s %18s\n", p.name.c_str(), cell(one).c_str(),
                    cell(ten).c_str(), heardText, cutText.c_str());
    }
#ifdef SCALEWICK_BENCH_CANBERRA
    ca_context_destroy(canberra);
#endif
    return 0;
}
