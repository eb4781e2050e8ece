// The sound player: its module looked for where a sound server may be and
// loaded once; sounds found where the user, the package and the build put
// them; every file, however broken, playing itself or the default sound.
#include "effect_recorder.h"
#include "qt_test_support.h"
#include "wav_test_files.h"

#include "sound/player.h"
#include "sound/sound_server.h"
#include "sound/stream_choice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// A scratch root with a home folder in it, and an environment to match.
struct Places {
    // The process id in the folder name keeps two test processes running at once from sharing one
    // scratch root.
    fs::path root = fs::temp_directory_path() / ("sound-server-" + std::to_string(::getpid()));
    // The environment the detector is shown in place of the real one; a name absent from this map
    // reads as an empty string, as mayBeThere's lookup returns.
    std::map<std::string, std::string> env;

    Places()
    {
        // Clearing first removes whatever a run killed midway left under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "home");
        env["HOME"] = (root / "home").string();
        // PATH points only at root/bin, which exists only when a case makes it, so no program
        // installed on this machine is seen.
        env["PATH"] = (root / "bin").string();
    }
    ~Places() { fs::remove_all(root); }
    // Makes the parent folders before writing; the empty default text is enough where a case needs
    // a file only to exist.
    void file(const fs::path& relative, const std::string& text = "")
    {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // Hands the detector this fake environment and the scratch root, so every place it checks is
    // looked up under root rather than on this machine.
    bool mayBeThere() const
    {
        sound::SoundServerPlaces p;
        p.env = [this](const char* name) {
            const auto it = env.find(name);
            return it == env.end() ? std::string() : it->second;
        };
        p.root = root;
        return sound::soundServerMayBeThere(p);
    }
};

// Each case starts from nothing and adds one thing; the expected flag says whether that one thing
// alone must count as a server that may be there.
TEST(SoundServer, FoundWhereverAClientWouldLookAndMissedOnlyWhenNothingIsThere)
{
    struct Case {
        const char* what;
        std::function<void(Places&)> setUp;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing anywhere", [](Places&) {}, false},
        {"PULSE_SERVER names one", [](Places& p) { p.env["PULSE_SERVER"] = "tcp:host"; }, true},
        {"the user's socket",
         [](Places& p) {
             // XDG_RUNTIME_DIR is set under root so the socket below is found through it.
             p.env["XDG_RUNTIME_DIR"] = (p.root / "run/user/1000").string();
             p.file("run/user/1000/pulse/native");
         },
         true},
        {"a runtime folder without a socket",
         [](Places& p) {
             p.env["XDG_RUNTIME_DIR"] = (p.root / "run/user/1000").string();
             // A pid file without the native socket beside it must not count: this case expects
             // false.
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
        {"a server program alone: none is started on the pet's behalf",
         [](Places& p) {
             // An executable pulseaudio on PATH still gives false: a program that could start a
             // server is not a server.
             p.file("bin/pulseaudio");
             fs::permissions(p.root / "bin/pulseaudio", fs::perms::owner_all);
         },
         false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh Places per case, so no file or variable carries over into the next case.
        Places places;
        c.setUp(places);
        EXPECT_EQ(places.mayBeThere(), c.expected) << c.what;
    }
}

TEST(SoundPlayer, TheModuleIsLoadedOnlyOnceAServerMayBeThere)
{
    bool server = false;
    int asked = 0;
    // Counts how often the player asks and answers with whatever `server` holds at that moment.
    const auto ask = [&] {
        ++asked;
        return server;
    };
    // Looked for at most once a minute while there is none: the sounds in
    // between do not ask.
    {
        // Fields in the order Scratch also fills them: module path, the ask function, 60000 as the
        // gap between asks, no sound folders, no device factory.
        sound::Player sound({QStringLiteral(SCALEWICK_SOUND_MODULE), ask, 60000, {}, {}});
        for (int i = 0; i < 3; ++i)
            sound.play("yes.wav");
        // Three plays inside one interval give exactly one ask.
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(sound.moduleLoaded());
    }
    asked = 0;
    // With a gap of 0 the player asks on each play until the module is loaded.
    sound::Player sound({QStringLiteral(SCALEWICK_SOUND_MODULE), ask, 0, {}, {}});
    sound.play("yes.wav");
    EXPECT_FALSE(sound.moduleLoaded());
    // The server comes up later in the day.
    server = true;
    sound.play("yes.wav");
    EXPECT_TRUE(sound.moduleLoaded());
    sound.play("no-such-file.wav");
    // Counted out: the play of yes.wav asks once with no server, the next asks again and loads,
    // and the play after loading asks nothing, so 2.
    EXPECT_EQ(asked, 2) << "asked again once loaded";
    // A missing file still hands the default sound to the loaded module.
    EXPECT_EQ(sound.lastPlayed(), sound.defaultSound());
    // Lets the event loop run whatever playing queued before this player is destroyed.
    qt_test::pump(20);
}

TEST(SoundPlayer, AMissingModuleLeavesThePetSilentAndRunning)
{
    int asked = 0;
    // A module path that cannot exist, with an ask that always reports a server.
    sound::Player sound({QStringLiteral("/nonexistent/libscalewick-sound.so"),
                         [&] {
                             ++asked;
                             return true;
                         },
                         60000,
                         {},
                         {}});
    for (int i = 0; i < 3; ++i)
        sound.play("yes.wav");
    EXPECT_FALSE(sound.moduleLoaded());
    EXPECT_EQ(asked, 1) << "a module that failed to load is not looked for again";
    // With no module nothing is handed on, so lastPlayed stays null.
    EXPECT_EQ(sound.lastPlayed(), nullptr);
}

// A scratch current folder and sound folders, and a player that plays
// into a Recorder.
struct Scratch {
    QTemporaryDir root;
    // Read before the constructor body changes the process-wide current folder, so the destructor
    // can restore it for the tests that follow.
    QString before = QDir::currentPath();
    std::vector<std::shared_ptr<const sound::Pcm>> played;
    std::vector<std::string> names;
    // Declared last so it is destroyed first, while played and names, which its Recorder writes
    // into, still exist.
    std::unique_ptr<sound::Player> sound;

    Scratch()
    {
        for (const char* dir : {"data", "installed", "program"})
            QDir(root.path()).mkpath(QString::fromLatin1(dir));
        // The data folder becomes the current folder, the first place a bare name is looked for.
        QDir::setCurrent(path("data"));
        sound = std::make_unique<sound::Player>(
            sound::Player::Options{{}, {}, 0, {path("installed"), path("program")}, [this] {
                                       return std::make_unique<qt_test::Recorder>(&played, &names);
                                   }});
    }
    ~Scratch() { QDir::setCurrent(before); }
    QString path(const char* relative) const
    {
        return root.filePath(QString::fromLatin1(relative));
    }
    void write(const char* relative, const std::string& bytes) const
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
};

// Four equal mono samples at `level`; 16-bit samples put 0.3 near 0.3 × 32767 ≈ 9830, the scale
// the checks below compare against.
std::string tone(double level, std::uint32_t rate = 22050)
{
    using namespace wav_test;
    return wav(format(kPcm, 1, rate, 16), samples({level, level, level, level}, kPcm, 16));
}

TEST(SoundPlayer, ASoundIsFoundInTheCurrentFolderThenInstalledThenBesideTheProgram)
{
    Scratch s;
    s.write("program/hum.wav", tone(0.1));
    s.write("installed/hum.wav", tone(0.2));
    s.write("data/hum.wav", tone(0.3));
    s.write("program/yes.wav", tone(0.4));
    EXPECT_EQ(s.sound->locate("hum.wav"), s.path("data/hum.wav")) << "the user's own file wins";
    EXPECT_EQ(s.sound->locate("yes.wav"), s.path("program/yes.wav"));
    // With the data copy gone, the installed copy outranks the one beside the program.
    QFile::remove(s.path("data/hum.wav"));
    EXPECT_EQ(s.sound->locate("hum.wav"), s.path("installed/hum.wav"));
    EXPECT_EQ(s.sound->locate("no.wav"), QString());
    QDir(s.path("installed")).mkdir(QStringLiteral("sub"));
    s.write("installed/sub/hum.wav", tone(0.2));
    EXPECT_EQ(s.sound->locate("sub/hum.wav"), QString())
        << "only bare names are looked for elsewhere";

    // What plays is the sound of the file found, decoded once; a file
    // that changes is decoded again.
    s.sound->play("hum.wav");
    // The same unchanged file played twice must give the very same decoded object.
    s.sound->play("hum.wav");
    ASSERT_EQ(s.played.size(), 2u);
    EXPECT_EQ(s.played[0], s.played[1]) << "decoded once";
    // The data copy was removed above, so this is the installed tone at 0.2, about 6553.
    EXPECT_NEAR(s.played[0]->samples[0], 0.2 * 32767, 2);
    // tone(0.5) is as long as tone(0.2); the two zero bytes make the new file differ in size as
    // well as in content.
    s.write("installed/hum.wav", tone(0.5) + std::string(2, '\0'));
    s.sound->play("hum.wav");
    EXPECT_NEAR(s.played.back()->samples[0], 0.5 * 32767, 2);
}

// The sound server shows each sound by its name, whatever plays in its
// place.
TEST(SoundPlayer, EachSoundIsNamedForTheServerByItsBareName)
{
    Scratch s;
    s.write("installed/gulp.wav", tone(0.1));
    for (const char* name : {"gulp.wav", "nowhere.wav", "", "sub/hum.wav"})
        s.sound->play(name);
    // Each name is the file's bare name without its extension; an empty name is shown as default,
    // and sub/hum.wav as hum.
    EXPECT_EQ(s.names, (std::vector<std::string>{"gulp", "nowhere", "default", "hum"}));
}

// Whatever lies in the data folder under a sound's name plays, or the
// default sound plays in its place, with one line on stderr for it.
TEST(SoundPlayer, EveryBrokenFilePlaysTheDefaultSoundAndIsReportedOnce)
{
    using namespace wav_test;
    // Two samples at 0.25, the data chunk shared by the cases whose header is what is broken.
    const std::string pcm = samples({0.25, 0.25}, kPcm, 16);
    struct Case {
        const char* what;
        std::string bytes;
        bool plays; // itself, rather than the default sound
    };
    // clang-format off
    const Case cases[] = {
        {"a good file", tone(0.25), true},
        {"the absurd header", wav(format(kPcm, 1, 0xFFFFFFFF, 16, 65535), pcm), false},
        {"zero channels", wav(format(kPcm, 0, 22050, 16), pcm), false},
        {"huge channel count", wav(format(kPcm, 65535, 22050, 16), pcm), false},
        {"rate zero", wav(format(kPcm, 1, 0, 16), pcm), false},
        {"huge rate", wav(format(kPcm, 1, 0x7FFFFFFF, 16), pcm), false},
        {"truncated data", wav(format(kPcm, 1, 22050, 16), pcm, 1 << 30), true},
        {"extensible header", wav(extensible(kPcm, 1, 22050, 16), pcm), true},
        {"8-bit", wav(format(kPcm, 1, 22050, 8), samples({0.25, 0.25}, kPcm, 8)), true},
        {"24-bit", wav(format(kPcm, 1, 22050, 24), samples({0.25, 0.25}, kPcm, 24)), true},
        {"32-bit", wav(format(kPcm, 1, 22050, 32), samples({0.25, 0.25}, kPcm, 32)), true},
        {"float", wav(format(kFloat, 1, 22050, 32), samples({0.25, 0.25}, kFloat, 32)), true},
        {"not a WAV", "ID3 and then some music", false},
        {"empty", "", false},
        {"a folder", "", false},
        {"unreadable", tone(0.25), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh Scratch per case, so no decoded sound or report from one case is remembered in
        // the next.
        Scratch s;
        const std::string what = c.what;
        // For this case the name is a folder and the case's bytes are never written.
        if (what == "a folder")
            QDir(s.path("data")).mkdir(QStringLiteral("hum.wav"));
        else
            s.write("data/hum.wav", c.bytes);
        if (what == "unreadable") {
            // All permissions removed; when the file still opens, the process reads anything and
            // the case cannot be made.
            QFile::setPermissions(s.path("data/hum.wav"), {});
            if (QFile(s.path("data/hum.wav")).open(QIODevice::ReadOnly))
                continue; // the superuser reads everything
        }
        // Playing twice while capturing stderr shows whether a broken file is reported once or on
        // every play.
        testing::internal::CaptureStderr();
        s.sound->play("hum.wav");
        s.sound->play("hum.wav");
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(s.played.size(), 2u) << c.what;
        ASSERT_NE(s.played[0], nullptr) << c.what;
        // A file that plays itself must not be handed over as the default sound, and a broken one
        // must be.
        EXPECT_EQ(s.played[0] == s.sound->defaultSound(), !c.plays) << c.what;
        const auto lines = std::count(said.begin(), said.end(), '\n');
        EXPECT_EQ(lines, c.plays ? 0 : 1) << c.what << ": " << said;
        if (c.plays) {
            // Compared on the 16-bit scale, 0.25 × 32767 ≈ 8192; the wide tolerance leaves room
            // for formats coarser than 16 bits.
            EXPECT_NEAR(s.played[0]->samples[0], 0.25 * 32767, 200) << c.what;
        }
    }
}

// However many large sounds the user drops in the data folder, what the
// player keeps decoded stays bounded; a sound let go plays again (decoded
// anew, with nothing said), and the one just played is always kept.
TEST(SoundPlayer, WhatIsKeptDecodedIsBoundedWhateverTheUsersFiles)
{
    using namespace wav_test;
    Scratch s;
    // Nine sounds of 4 s of 48 kHz stereo, 768 KB each decoded.
    const std::size_t frames = 48000 * 4;
    // Two channels of two bytes per frame: 192000 frames × 4 = 768000 bytes of data per file.
    std::string body(frames * 4, '\0');
    for (int i = 0; i < 9; ++i) {
        // The low byte of the first little-endian 16-bit sample, so sound i decodes with first
        // sample i + 1.
        body[0] = char(i + 1); // the first sample tells them apart
        s.write(("data/big" + std::to_string(i) + ".wav").c_str(),
                wav(format(kPcm, 2, 48000, 16), body));
    }
    testing::internal::CaptureStderr();
    // The second round plays again the sounds the bound may have let go, which must decode anew.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 9; ++i) {
            s.sound->play("big" + std::to_string(i) + ".wav");
            ASSERT_NE(s.played.back(), nullptr);
            // Two channels give two samples per frame: 384000 in all.
            EXPECT_EQ(s.played.back()->samples.size(), frames * 2);
            EXPECT_EQ(s.played.back()->samples[0], i + 1);
            // The bound holds after every single play, not only at the end.
            EXPECT_LE(s.sound->heldBytes(), sound::Player::kHeldBytes);
        }
    // Letting a sound go and decoding it again writes nothing to stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A bound met by keeping nothing would pass the checks above; this asks that at least half of
    // it stays used.
    EXPECT_GE(s.sound->heldBytes(), sound::Player::kHeldBytes / 2)
        << "the bound keeps what fits, not nothing";
}

// A sound too long is refused like any bad file: once on stderr, and the
// default sound plays in its place.
TEST(SoundPlayer, ASoundTooLongPlaysTheDefaultSoundAndIsReportedOnce)
{
    using namespace wav_test;
    Scratch s;
    s.write("data/hum.wav",
            wav(format(kPcm, 1, 22050, 16), std::string(22050 * 2 * 60, '\0'))); // a minute
    testing::internal::CaptureStderr();
    s.sound->play("hum.wav");
    s.sound->play("hum.wav");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("longer than 5 seconds"), std::string::npos) << said;
    ASSERT_EQ(s.played.size(), 2u);
    EXPECT_EQ(s.played[0], s.sound->defaultSound());
    // A refused sound leaves nothing kept decoded.
    EXPECT_EQ(s.sound->heldBytes(), 0u);
}

TEST(SoundPlayer, AFileThatIsNowhereIsReportedOnceAndPlaysTheDefaultSound)
{
    Scratch s;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        s.sound->play("gone.wav");
    // The empty name adds no line of its own: the single line counted below names gone.wav.
    s.sound->play("");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("gone.wav"), std::string::npos) << said;
    ASSERT_EQ(s.played.size(), 4u);
    for (const auto& p : s.played)
        EXPECT_EQ(p, s.sound->defaultSound());
    ASSERT_NE(s.sound->defaultSound(), nullptr);
    // The default sound is real sound, not a handful of frames.
    EXPECT_GT(s.sound->defaultSound()->frames(), 1000u);
}

TEST(SoundStream, PipeWireIsKnownByTheNameItGivesItselfAnyOtherServerIsPulseAudio)
{
    using sound::SoundServer;
    // Any name that mentions PipeWire marks PipeWire; every other name, the empty one too, is
    // taken as PulseAudio.
    const std::pair<const char*, SoundServer> cases[] = {
        {"PulseAudio (on PipeWire 0.3.65)", SoundServer::PipeWire},
        {"PulseAudio (on PipeWire 1.2.7)", SoundServer::PipeWire},
        {"pulseaudio", SoundServer::PulseAudio},
        {"", SoundServer::PulseAudio},
    };
    for (const auto& [name, server] : cases)
        EXPECT_EQ(sound::soundServerNamed(name), server) << name;
}

TEST(SoundStream, EachServerGetsTheBufferAndCutItCanHonour)
{
    using sound::SoundServer;
    struct Case {
        const char* what;
        SoundServer server;
        std::uint64_t aheadUs;
        bool busy;
        sound::StreamChoice expected;
    };
    // clang-format off
    const Case cases[] = {
        {"a PulseAudio sink at rest", SoundServer::PulseAudio, 0, false, {sound::kShortSinkMs, true}},
        {"a PulseAudio sink another client keeps short", SoundServer::PulseAudio, 10'000, true, {sound::kShortSinkMs, true}},
        {"a PulseAudio sink mixed as far as a short buffer takes back", SoundServer::PulseAudio, sound::kMixedAheadAtMostUs, true, {sound::kShortSinkMs, true}},
        {"a PulseAudio sink mixed seconds ahead", SoundServer::PulseAudio, 2'000'000, true, {sound::kLongSinkMs, true}},
        {"an idle PipeWire sink", SoundServer::PipeWire, 0, false, {sound::kShortSinkMs, false}},
        {"a PipeWire sink another client runs", SoundServer::PipeWire, 0, true, {sound::kGraphPeriodMs, false}},
        {"a PipeWire sink that reports mixing ahead", SoundServer::PipeWire, 2'000'000, true, {sound::kGraphPeriodMs, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // aheadUs is how far ahead the sink reports mixing and busy whether another client uses
        // it; the cases show a PulseAudio sink gets the long buffer only when mixed beyond
        // kMixedAheadAtMostUs, and a busy PipeWire sink gets the graph period, never cutting where
        // it plays.
        const sound::StreamChoice got = sound::streamFor(c.server, c.aheadUs, c.busy);
        EXPECT_EQ(got.sinkMs, c.expected.sinkMs) << c.what;
        EXPECT_EQ(got.cutWherePlaying, c.expected.cutWherePlaying) << c.what;
    }
}

} // namespace
