// The sound player's module: looked for where a sound server may be, loaded
// once, and never a reason to block or crash.
#include "qt_test_support.h"

#include "toolkit/qt/qt_sound.h"
#include "toolkit/qt/sound_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch root with a home folder in it, and an environment to match.
struct Places {
    fs::path root = fs::temp_directory_path() / ("sound-server-" + std::to_string(::getpid()));
    std::map<std::string, std::string> env;
    bool superuser = true;

    Places()
    {
        fs::remove_all(root);
        fs::create_directories(root / "home");
        env["HOME"] = (root / "home").string();
        env["PATH"] = (root / "bin").string();
    }
    ~Places() { fs::remove_all(root); }
    void file(const fs::path& relative, const std::string& text = "")
    {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    bool mayBeThere() const
    {
        tk::qt::SoundServerPlaces p;
        p.env = [this](const char* name) {
            const auto it = env.find(name);
            return it == env.end() ? std::string() : it->second;
        };
        p.root = root;
        p.superuser = superuser;
        return tk::qt::soundServerMayBeThere(p);
    }
};

TEST(SoundServer, FoundWhereverAClientWouldLookAndMissedOnlyWhenNothingIsThere)
{
    struct Case {
        const char* what;
        std::function<void(Places&)> setUp;
        bool expected;
    };
    const Case cases[] = {
        {"nothing anywhere", [](Places&) {}, false},
        {"PULSE_SERVER names one", [](Places& p) { p.env["PULSE_SERVER"] = "tcp:host"; }, true},
        {"the user's socket",
         [](Places& p) {
             p.env["XDG_RUNTIME_DIR"] = (p.root / "run/user/1000").string();
             p.file("run/user/1000/pulse/native");
         },
         true},
        {"a runtime folder without a socket",
         [](Places& p) {
             p.env["XDG_RUNTIME_DIR"] = (p.root / "run/user/1000").string();
             p.file("run/user/1000/pulse/pid");
         },
         false},
        {"PULSE_RUNTIME_PATH's socket",
         [](Places& p) {
             p.env["PULSE_RUNTIME_PATH"] = (p.root / "elsewhere").string();
             p.file("elsewhere/native");
         },
         true},
        {"the system server's socket", [](Places& p) { p.file("run/pulse/native"); }, true},
        {"an old per-machine runtime folder", [](Places& p) { p.file("home/.config/pulse/abc-runtime/native"); },
         true},
        {"a client.conf naming a server",
         [](Places& p) { p.file("etc/pulse/client.conf", "; default-server = x\n  default-server = unix:/s\n"); }, true},
        {"a client.conf with the line commented out",
         [](Places& p) { p.file("etc/pulse/client.conf", "; default-server = x\n# default-server = y\n"); }, false},
        {"a drop-in naming a server", [](Places& p) { p.file("etc/pulse/client.conf.d/01-x.conf", "default-server=a\n"); },
         true},
        {"the user's client.conf",
         [](Places& p) { p.file("home/.config/pulse/client.conf", "default-server = b\n"); }, true},
        {"a server the user's client would start",
         [](Places& p) {
             p.superuser = false;
             p.file("bin/pulseaudio");
             fs::permissions(p.root / "bin/pulseaudio", fs::perms::owner_all);
         },
         true},
        {"none is started for the superuser",
         [](Places& p) {
             p.file("bin/pulseaudio");
             fs::permissions(p.root / "bin/pulseaudio", fs::perms::owner_all);
         },
         false},
    };
    for (const Case& c : cases) {
        Places places;
        c.setUp(places);
        EXPECT_EQ(places.mayBeThere(), c.expected) << c.what;
    }
}

TEST(QtSound, TheModuleIsLoadedOnlyOnceAServerMayBeThere)
{
    bool server = false;
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        return server;
    };
    // Looked for at most once a minute while there is none: the sounds in
    // between do not ask.
    {
        tk::qt::QtSound sound({QStringLiteral(SCALEWICK_SOUND_MODULE), ask});
        for (int i = 0; i < 3; ++i)
            sound.play("yes.wav");
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(sound.moduleLoaded());
    }
    asked = 0;
    tk::qt::QtSound sound({QStringLiteral(SCALEWICK_SOUND_MODULE), ask, 0});
    sound.play("yes.wav");
    EXPECT_FALSE(sound.moduleLoaded());
    // The server comes up later in the day.
    server = true;
    sound.play("yes.wav");
    EXPECT_TRUE(sound.moduleLoaded());
    sound.play("no-such-file.wav");
    EXPECT_EQ(asked, 2) << "asked again once loaded";
    qt_test::pump(20);
}

TEST(QtSound, AMissingModuleLeavesThePetSilentAndRunning)
{
    int asked = 0;
    tk::qt::QtSound sound({QStringLiteral("/nonexistent/libscalewick-sound.so"), [&] {
                               ++asked;
                               return true;
                           }});
    for (int i = 0; i < 3; ++i)
        sound.play("yes.wav");
    EXPECT_FALSE(sound.moduleLoaded());
    EXPECT_EQ(asked, 1) << "a module that failed to load is not looked for again";
    EXPECT_TRUE(sound.lastSource().isEmpty());
}

} // namespace
