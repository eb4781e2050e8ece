// Plays sounds through the program's real player at given moments, then
// quits: `play_sounds hum.wav@0 click.wav@300`. The sound check records
// what reaches the speakers while it runs.
#include "toolkit/qt/qt_app.h"
#include "toolkit/toolkit.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    tk::qt::QtApp app(argc, argv);
    int last = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto at = arg.find('@');
        const std::string name = arg.substr(0, at);
        const int ms = at == std::string::npos ? 0 : std::stoi(arg.substr(at + 1));
        last = std::max(last, ms);
        QTimer::singleShot(ms, [&app, name] {
            std::printf("play %s\n", name.c_str());
            std::fflush(stdout);
            app.toolkit().sound().play(name);
        });
    }
    QTimer::singleShot(last + 2500, [] { QCoreApplication::exit(0); });
    return app.exec();
}
