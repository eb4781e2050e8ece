// Plays sounds through the program's real player at given moments, then
// quits: `play_sounds hum.wav@0 click.wav@300`. Each call is reported on
// stdout as "play NAME NANOS" (the wall clock just before the call), so
// that the sound check can compare it with what it hears. Before it quits
// it reports how often each of its other threads slept and woke, as
// "thread NAME WAKEUPS" (the sound client's thread among them).
#include "start/qt_app.h"
#include "toolkit/toolkit.h"

#include <QCoreApplication>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// "thread NAME WAKEUPS" for every thread but this one: its voluntary
// context switches, each a sleep and the wake-up after it.
void reportThreads()
{
    namespace fs = std::filesystem;
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
        if (task.path().filename() == self)
            continue;
        std::string name, key;
        std::getline(std::ifstream(task.path() / "comm"), name);
        std::ifstream status(task.path() / "status");
        long long wakes = -1;
        while (status >> key)
            if (key == "voluntary_ctxt_switches:" && status >> wakes)
                break;
        std::printf("thread %s %lld\n", name.c_str(), wakes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    start::QtApp app(argc, argv);
    int last = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto at = arg.find('@');
        const std::string name = arg.substr(0, at);
        const int ms = at == std::string::npos ? 0 : std::stoi(arg.substr(at + 1));
        last = std::max(last, ms);
        QTimer::singleShot(ms, Qt::PreciseTimer, [&app, name] {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            app.toolkit().sound().play(name);
            std::printf("play %s %lld\n", name.c_str(),
                        (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            std::fflush(stdout);
        });
    }
    QTimer::singleShot(last + 1800, [] {
        reportThreads();
        QCoreApplication::exit(0);
    });
    return app.exec();
}
