// The whole program started on a "dragon.dat" that this program never
// wrote: empty, junk, damaged, written by hand or by an editor. Each file
// has one outcome: the first run (a new egg named at the prompt, the file
// kept aside and replaced), the pet kept as read, or the pet kept but
// started over as an egg (an age that is no number). Nothing crashes, and a minute later the
// user has a pet file that reads back as the pet.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// FirstRun is one prompt and a new egg, with the old bytes kept in dragon.dat.unreadable. Kept
// means the fields are as read. KeptAsEgg means the fields are kept but the egg frame is shown and
// Command5 is off.
enum class Outcome { FirstRun, Kept, KeptAsEgg };

// Compared field by field against the running pet. The interval is checked against both the pet
// and its sound clock.
struct Expected {
    std::string name;
    double age;
    float hunger, fatigue, health, happiness;
    bool sound;
    int interval;
};

// A file's bytes, made when its case runs: the two of 10 MB would cost
// every start of the test program (listing the tests included) if the
// table held them.
class Bytes {
public:
    // A string or literal converts implicitly, so a table row can give text directly. Its copy is
    // held in the lambda and returned on each call.
    Bytes(std::string text) : make_([text = std::move(text)] { return text; }) {}
    Bytes(const char* text) : Bytes(std::string(text)) {}
    // The explicit function form is for rows whose bytes are built only when the test calls them,
    // as the 10 MB rows are.
    explicit Bytes(std::function<std::string()> make) : make_(std::move(make)) {}
    // Each call runs make_ again, so the test calls it once and keeps the result.
    std::string operator()() const { return make_(); }

private:
    std::function<std::string()> make_;
};

struct BadFile {
    const char* label;
    Bytes bytes;
    Outcome outcome;
    Expected pet; // ignored for the first run
};

// Fields 2 to 8 with the usual blanks between them.
std::string fields(const std::string& age, const std::string& hunger = "500",
                   const std::string& flag = "1", const std::string& interval = "5000")
{
    // For age "5" this gives " 5 500 600 1500 1700 1 5000 ": fatigue 600, health 1500 and
    // happiness 1700 never vary, and there is a blank before and after.
    return " " + age + " " + hunger + " 600 1500 1700 " + flag + " " + interval + " ";
}

std::string record(const std::string& age, const std::string& hunger = "500",
                   const std::string& flag = "1", const std::string& interval = "5000")
{
    // For example, record("5") is "\"Rex\" 5 500 600 1500 1700 1 5000 \r\n", which kRex5 expects
    // back.
    return "\"Rex\"" + fields(age, hunger, flag, interval) + "\r\n";
}

const Expected kRex5{"Rex", 5, 500, 600, 1500, 1700, true, 5000};

// Rex with 600, 1500 and 1700 fixed; age, hunger, sound and interval vary by row.
Expected rex(double age, float hunger = 500, bool sound = true, int interval = 5000)
{
    return {"Rex", age, hunger, 600, 1500, 1700, sound, interval};
}

// Age 5 and the usual needs with another name, for the rows that test only how the name is read.
Expected named(const std::string& name)
{
    return {name, 5, 500, 600, 1500, 1700, true, 5000};
}

// A fixed-seed xorshift generator with shifts 13, 17 and 5, so every run writes the same bytes.
// The low byte of each step is kept.
std::string junk(std::size_t size)
{
    std::string out;
    std::uint32_t x = 2463534242u;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out += static_cast<char>(x & 0xFF);
    }
    // The first byte is forced so the junk can never open a quoted name.
    out[0] = '\x9C'; // never an opening quote
    return out;
}

template <std::size_t N> std::string withNuls(const char (&s)[N])
{
    // N - 1 drops only the literal's terminating NUL and keeps the ones inside it, which a const
    // char* constructor would cut off at the first.
    return std::string(s, N - 1);
}

// Latin-1 text as UTF-16 with its byte-order mark, as an editor saves it.
std::string utf16(const std::string& latin1, bool bigEndian, bool mark = true)
{
    // The mark is FF FE for little-endian and FE FF for big-endian. It is left out when mark is
    // false.
    std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : latin1) {
        // Each Latin-1 byte becomes one 16-bit unit with a zero high byte. For example, 'R' is
        // written as R then NUL in little-endian and as NUL then R in big-endian, and 0xE4 becomes
        // E4 00 in little-endian.
        const char units[2] = {c, '\0'};
        out += bigEndian ? units[1] : units[0];
        out += bigEndian ? units[0] : units[1];
    }
    return out;
}

std::vector<BadFile> badFiles()
{
    // 10u << 20 is 10485760 bytes of 'x'. Kept in a lambda so it is built only when its row's
    // Bytes is called.
    const auto tenMegabytes = [] { return std::string(10u << 20, 'x'); };
    // A pet whose age can't be read keeps its name and needs as an egg; the
    // egg's needs tick lifts hunger and fatigue to 1000.
    const Expected egg{"Rex", 0, 1000, 1000, 1500, 1700, true, 5000};
    // clang-format off
    return {
        {"nothing", "", Outcome::FirstRun, {}},
        {"binary junk", junk(4096), Outcome::FirstRun, {}},
        {"NUL bytes only", std::string(512, '\0'), Outcome::FirstRun, {}},
        {"NUL bytes between the fields", withNuls("\"Rex\"\0 5\0 500\0 600 1500 1700 1 5000\r\n"), Outcome::FirstRun, {}},
        {"one 10 MB name", Bytes([=] { return "\"" + tenMegabytes() + "\"" + fields("5") + "\r\n"; }), Outcome::FirstRun, {}},
        {"one 10 MB line after the record", Bytes([=] { return "\"Rex\"" + fields("5") + tenMegabytes(); }), Outcome::Kept, kRex5},
        {"CR only", "\"Rex\"" + fields("5") + "\r", Outcome::Kept, kRex5},
        {"LF only", "\"Rex\"" + fields("5") + "\n", Outcome::Kept, kRex5},
        {"no line end", "\"Rex\"" + fields("5"), Outcome::Kept, kRex5},
        {"CR between the fields", "\"Rex\"\r5\r500\r600\r1500\r1700\r1\r5000\r", Outcome::Kept, kRex5},
        {"an age that overflows a 64-bit number", record("99999999999999999999999"), Outcome::Kept,
         // an old pet's needs tick: hunger 10 and fatigue 20 up
         {"Rex", 1e23, 510, 620, 1500, 1700, true, 5000}},
        {"a vital value beyond a float", record("5", "1e39"), Outcome::FirstRun, {}},
        {"an interval beyond 32 bits", record("5", "500", "1", "99999999999"), Outcome::Kept, kRex5},
        {"an age of 1e309", record("1e309"), Outcome::KeptAsEgg, egg},
        {"hunger 1e309", record("5", "1e309"), Outcome::FirstRun, {}},
        {"an age of NaN", record("NaN"), Outcome::KeptAsEgg, egg},
        {"hunger NaN", record("5", "NaN"), Outcome::FirstRun, {}},
        {"an interval of NaN", record("5", "500", "1", "NaN"), Outcome::FirstRun, {}},
        {"hunger -0", record("5", "-0"), Outcome::Kept, rex(5, 0)},
        {"an age of +5", record("+5"), Outcome::Kept, kRex5},
        {"an age of &H10", record("&H10"), Outcome::KeptAsEgg, egg},
        {"hunger &H10", record("5", "&H10"), Outcome::FirstRun, {}},
        {"a flag of 2", record("5", "500", "2"), Outcome::Kept, kRex5},
        {"a flag of 0", record("5", "500", "0"), Outcome::Kept, rex(5, 500, false)},
        {"an interval below 1000", record("5", "500", "1", "999"), Outcome::Kept, kRex5},
        {"an interval above 60000", record("5", "500", "1", "60001"), Outcome::Kept, kRex5},
        {"an interval of 60000", record("5", "500", "1", "60000"), Outcome::Kept, rex(5, 500, true, 60000)},
        {"an interval of 0", record("5", "500", "1", "0"), Outcome::Kept, kRex5},
        {"commas between the fields", "\"Rex\",5,500,600,1500,1700,1,5000\r\n", Outcome::Kept, kRex5},
        {"extra fields", "\"Rex\"" + fields("5") + " 7 8 \"nine\"\r\n", Outcome::Kept, kRex5},
        {"six fields", "\"Rex\" 5 500 600 1500 1700\r\n", Outcome::FirstRun, {}},
        {"a quote inside the name", "\"Re\"x\"" + fields("5") + "\r\n", Outcome::Kept, named("Re\"x")},
        {"a name of 5000 quotes", "\"" + std::string(5000, '"') + "\"" + fields("5") + "\r\n", Outcome::Kept,
         named(std::string(5000, '"'))},
        {"no closing quote", "\"Rex 5 500 600 1500 1700 1 5000\r\n", Outcome::FirstRun, {}},
        {"a Windows-1252 name", "\"Dr\xE4" "ch \x80\"" + fields("5") + "\r\n", Outcome::Kept,
         named("Dr\xC3\xA4" "ch \xE2\x82\xAC")},
        {"a UTF-8 name", "\"Dr\xC3\xA4" "ch \xE2\x82\xAC\"" + fields("5") + "\r\n", Outcome::Kept,
         named("Dr\xC3\xA4" "ch \xE2\x82\xAC")},
        {"a UTF-8 name the code page lacks", "\"\xE9\xBE\x99\"" + fields("5") + "\r\n", Outcome::Kept,
         named("\xE9\xBE\x99")},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + record("5"), Outcome::Kept, kRex5},
        {"UTF-16 little-endian with its mark", utf16("\"Dr\xE4" "ch\"" + fields("5") + "\r\n", false),
         Outcome::Kept, named("Dr\xC3\xA4" "ch")},
        {"UTF-16 big-endian with its mark", utf16(record("5"), true), Outcome::Kept, kRex5},
        {"UTF-16 with a lone surrogate", utf16(record("5"), false) + std::string("\x00\xD8", 2), Outcome::FirstRun, {}},
        {"UTF-16 without a mark", utf16(record("5"), false, false), Outcome::FirstRun, {}},
    };
}
// clang-format on

void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.label;
}

// Each row of badFiles runs as its own test, labelled through PrintTo and named by the generator
// below.
class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, StartsWithAStatedOutcomeAndLeavesAReadablePetFile)
{
    const BadFile& c = GetParam();
    // The bytes are built once and reused, both to write the file and to compare against what is
    // kept or saved.
    const std::string bytes = c.bytes();
    testing_support::HeadlessApp app;
    app.writeRecord(bytes);
    // "Rex" is the answer the name prompt gets if it appears, so a first run and a kept pet share
    // one name.
    app.start("Rex");
    auto& main = app.main();
    const auto& prompts = app.toolkit.inputPrompts();

    if (c.outcome == Outcome::FirstRun) {
        // The first run prompts exactly once. An empty file leaves no .unreadable copy, and any
        // other file is kept byte for byte.
        ASSERT_EQ(prompts.size(), 1u);
        // What was there is kept beside the new record, byte for byte.
        if (!bytes.empty())
            EXPECT_EQ(app.folder.read("dragon.dat.unreadable"), bytes);
        else
            EXPECT_FALSE(app.folder.exists("dragon.dat.unreadable"));
        EXPECT_EQ(app.saved(), pet::encode(pet::newPetRecord("Rex", true, 5000)));
        EXPECT_EQ(app.pet().name, "Rex");
        EXPECT_EQ(app.pet().age, 0);
        EXPECT_EQ(app.pet().hunger, 1000);
        EXPECT_TRUE(main.isShowing(assets::Frame::Egg1));
        EXPECT_FALSE(main.control("Command5").enabled());
    } else {
        // A kept pet needs no prompt. Each field, the window caption and the sound clock's
        // interval must match the row.
        EXPECT_TRUE(prompts.empty());
        const Expected& e = c.pet;
        const auto& p = app.pet();
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(main.window().caption(), e.name);
        EXPECT_EQ(p.age, e.age);
        EXPECT_EQ(p.hunger, e.hunger);
        EXPECT_EQ(p.fatigue, e.fatigue);
        EXPECT_EQ(p.health, e.health);
        EXPECT_EQ(p.happiness, e.happiness);
        EXPECT_EQ(p.soundEnabled, e.sound);
        EXPECT_EQ(p.soundInterval, e.interval);
        EXPECT_EQ(main.soundClock().interval(), e.interval);
        // The egg frame and a disabled Command5 go together for KeptAsEgg; Kept shows the reverse.
        const bool egg = c.outcome == Outcome::KeptAsEgg;
        EXPECT_EQ(main.isShowing(assets::Frame::Egg1), egg);
        EXPECT_EQ(main.control("Command5").enabled(), !egg);
        // A file the user owns is not rewritten before the first minute.
        EXPECT_EQ(app.saved(), bytes);
    }

    // The first minute writes the pet; the file reads back as the pet.
    app.advance(60000);
    // decode gives something testable as a bool, checked before it is dereferenced.
    const auto saved = pet::decode(app.saved());
    ASSERT_TRUE(saved);
    const auto expected = pet::recordOf(app.pet());
    EXPECT_EQ(saved->name, expected.name);
    EXPECT_EQ(saved->age, expected.age);
    // Even a pet that started from an unreadable age is saved with a readable one.
    EXPECT_FALSE(saved->ageUnreadable);
    EXPECT_EQ(saved->interval, expected.interval);
    // Encoding the decoded record gives back the saved bytes, so the file is in the form encode
    // writes.
    EXPECT_EQ(app.saved(), pet::encode(*saved));
}

// Test names here may hold only letters, digits and underscores, so every other label character
// becomes '_'. The unsigned char cast keeps isalnum's argument in range for bytes above 0x7F.
INSTANTIATE_TEST_SUITE_P(DragonDat, BadFileTest, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name;
                             for (const char* s = info.param.label; *s; ++s)
                                 name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
                             return name;
                         });

} // namespace

// "dragon.dat" as a desktop leaves it: a link into a synced folder, a
// private file, links planted at the temporary names, leftovers of a killed
// run, a FIFO or a folder of that name, an unreadable file kept before.
namespace {

namespace fs = std::filesystem;

// setUp prepares the data folder and a second folder before start-up. check runs after the start
// and one minute of life, which makes one save.
struct OddFile {
    const char* label;
    // Prepares the data folder (and `elsewhere`, another folder).
    std::function<void(const fs::path& data, const fs::path& elsewhere)> setUp;
    bool firstRun;
    // After the start-up and one minute of life (one save).
    std::function<void(testing_support::HeadlessApp& app, const fs::path& elsewhere)> check;
};

// Read in binary mode, so CR and LF bytes come back as written.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    // Truncates, so writing over an existing file leaves only the new bytes.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t modeOf(const fs::path& p)
{
    // lstat reports a link itself, not its target. st starts zeroed, so a failed call yields mode
    // 0.
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode;
}

std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    // Sorted, so a listing can be compared with a sorted vector whatever the directory order.
    std::sort(out.begin(), out.end());
    return out;
}

// Age 5 on disk; after one minute the saved pet is 6, the age most checks look for.
const std::string kSavedRex = record("5");
const std::string kVictim = "the user's other file\n";
const std::string kSaveFailed =
    "Your dragon could not be saved to \"dragon.dat\".\rScalewick will keep trying every minute.";

std::vector<OddFile> oddFiles()
{
    // clang-format off
    return {
        {"a link into another folder is written through and stays a link",
         [](const fs::path& data, const fs::path& elsewhere) {
             writeFile(elsewhere / "pet.dat", kSavedRex);
             // An absolute link. The check wants the link, its target path and a folder holding
             // only pet.dat, so nothing is left beside the target.
             fs::create_symlink(elsewhere / "pet.dat", data / "dragon.dat");
         },
         false,
         [](testing_support::HeadlessApp& app, const fs::path& elsewhere) {
             const fs::path link = app.folder.path() / "dragon.dat";
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_EQ(fs::read_symlink(link), elsewhere / "pet.dat");
             EXPECT_EQ(pet::decode(readFile(elsewhere / "pet.dat"))->age, 6);
             EXPECT_EQ(entries(elsewhere), std::vector<std::string>{"pet.dat"});
         }},
        {"a relative link through a second link",
         [](const fs::path& data, const fs::path& elsewhere) {
             writeFile(elsewhere / "pet.dat", kSavedRex);
             fs::create_symlink(elsewhere / "pet.dat", data / "middle");
             // A relative link is resolved against the data folder. Both links must survive, and
             // the save lands in pet.dat.
             fs::create_symlink("middle", data / "dragon.dat");
         },
         false,
         [](testing_support::HeadlessApp& app, const fs::path& elsewhere) {
             EXPECT_EQ(fs::read_symlink(app.folder.path() / "dragon.dat"), "middle");
             EXPECT_TRUE(fs::is_symlink(app.folder.path() / "middle"));
             EXPECT_EQ(pet::decode(readFile(elsewhere / "pet.dat"))->age, 6);
         }},
        {"a link to a file not made yet gets the first-run record there",
         [](const fs::path& data, const fs::path& elsewhere) {
             // A dangling link counts as no file: a first run whose record ends up at the target,
             // age 1 after the minute.
             fs::create_symlink(elsewhere / "pet.dat", data / "dragon.dat");
         },
         true,
         [](testing_support::HeadlessApp& app, const fs::path& elsewhere) {
             EXPECT_TRUE(fs::is_symlink(app.folder.path() / "dragon.dat"));
             EXPECT_EQ(pet::decode(readFile(elsewhere / "pet.dat"))->age, 1);
         }},
        {"a private file stays private (and keeps its owner)",
         [](const fs::path& data, const fs::path&) {
             writeFile(data / "dragon.dat", kSavedRex);
             ::chmod((data / "dragon.dat").c_str(), 0600);
             // The owner can be changed only as root, so the owner is set and checked only then;
             // the mode is checked for every user.
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown((data / "dragon.dat").c_str(), 4321, 4321), 0);
             }
         },
         false,
         [](testing_support::HeadlessApp& app, const fs::path&) {
             const fs::path file = app.folder.path() / "dragon.dat";
             // 07777 keeps the permission bits, setuid, setgid and sticky, and drops the file
             // type.
             EXPECT_EQ(modeOf(file) & 07777, 0600u);
             EXPECT_EQ(pet::decode(readFile(file))->age, 6);
             struct stat st {};
             ::stat(file.c_str(), &st);
             if (::geteuid() == 0) {
                 EXPECT_EQ(st.st_uid, 4321u);
             }
         }},
        {"a group-readable file keeps its bits",
         [](const fs::path& data, const fs::path&) {
             writeFile(data / "dragon.dat", kSavedRex);
             ::chmod((data / "dragon.dat").c_str(), 0640);
         },
         false,
         [](testing_support::HeadlessApp& app, const fs::path&) {
             EXPECT_EQ(modeOf(app.folder.path() / "dragon.dat") & 07777, 0640u);
         }},
        {"links planted at temporary names are left alone; leftovers go",
         [](const fs::path& data, const fs::path& elsewhere) {
             writeFile(data / "dragon.dat", kSavedRex);
             writeFile(elsewhere / "victim", kVictim);
             // A link at a temporary-looking name pointing elsewhere. The check wants the link
             // still there and the victim's text unchanged.
             fs::create_symlink(elsewhere / "victim", data / ".dragon.dat.scalewick-save-AAAAAAAAAAAA");
             // What killed saves left behind.
             writeFile(data / ".dragon.dat.scalewick-save-x7Qa9Zk2b4Rt", "\"half");
             writeFile(data / ".dragon.dat.scalewick-save-000000000000", "");
             // Names a user may give a file (earlier versions' among them),
             // and this program's name with a user's file of other names
             // or size behind it.
             for (const char* name : {"dragon.dat.tmp1", "dragon.dat.tmpAAAAAAAA", "dragon.dat.tmp-notes",
                                      "dragon.dat.bak", ".dragon.dat.scalewick-save-notes"})
                 writeFile(data / name, kVictim);
             // A 70000-byte file and, below, a hard link to dragon.dat.bak, both under this
             // program's temporary pattern.
             writeFile(data / ".dragon.dat.scalewick-save-BBBBBBBBBBBB", std::string(70000, 'x'));
             fs::create_hard_link(data / "dragon.dat.bak", data / ".dragon.dat.scalewick-save-CCCCCCCCCCCC");
         },
         false,
         [](testing_support::HeadlessApp& app, const fs::path& elsewhere) {
             EXPECT_EQ(readFile(elsewhere / "victim"), kVictim);
             // The expected listing drops exactly the two leftovers with suffixes x7Qa9Zk2b4Rt and
             // 000000000000; every other name stays.
             EXPECT_EQ(entries(app.folder.path()),
                       (std::vector<std::string>{
                           ".dragon.dat.scalewick-save-AAAAAAAAAAAA", ".dragon.dat.scalewick-save-BBBBBBBBBBBB",
                           ".dragon.dat.scalewick-save-CCCCCCCCCCCC", ".dragon.dat.scalewick-save-notes",
                           "dragon.dat", "dragon.dat.bak", "dragon.dat.tmp-notes", "dragon.dat.tmp1",
                           "dragon.dat.tmpAAAAAAAA"}));
             EXPECT_TRUE(fs::is_symlink(app.folder.path() / ".dragon.dat.scalewick-save-AAAAAAAAAAAA"));
             EXPECT_EQ(pet::decode(app.saved())->age, 6);
         }},
        {"a linked record: the user's files beside its target are theirs",
         [](const fs::path& data, const fs::path& elsewhere) {
             // The record's target lives in another folder under another name, so temporary and
             // leftover names are matched against "report", not "dragon.dat".
             fs::create_directory(elsewhere / "docs");
             writeFile(elsewhere / "docs" / "report", kSavedRex);
             for (const char* name : {"report.tmp2024", "report.tmpBackup", "report.tmpAAAAAAAA", "report.tmp1"})
                 writeFile(elsewhere / "docs" / name, kVictim);
             // A killed save's leftover beside the target goes.
             writeFile(elsewhere / "docs" / ".report.scalewick-save-x7Qa9Zk2b4Rt", "\"half");
             fs::create_symlink(elsewhere / "docs" / "report", data / "dragon.dat");
         },
         false,
         [](testing_support::HeadlessApp&, const fs::path& elsewhere) {
             // The .report leftover is gone. The four report.tmp files stay, each with the
             // victim's text unchanged.
             EXPECT_EQ(entries(elsewhere / "docs"),
                       (std::vector<std::string>{"report", "report.tmp1", "report.tmp2024", "report.tmpAAAAAAAA",
                                                 "report.tmpBackup"}));
             for (const char* name : {"report.tmp2024", "report.tmpBackup", "report.tmpAAAAAAAA", "report.tmp1"})
                 EXPECT_EQ(readFile(elsewhere / "docs" / name), kVictim) << name;
             EXPECT_EQ(pet::decode(readFile(elsewhere / "docs" / "report"))->age, 6);
         }},
        {"a FIFO is no record, freezes nothing and is never replaced",
         [](const fs::path& data, const fs::path&) { ASSERT_EQ(::mkfifo((data / "dragon.dat").c_str(), 0600), 0); },
         true,
         [](testing_support::HeadlessApp& app, const fs::path&) {
             // The FIFO is still a FIFO after the start. The failed save is reported once, and
             // lastSaveFailed stays set.
             EXPECT_TRUE(S_ISFIFO(modeOf(app.folder.path() / "dragon.dat")));
             EXPECT_EQ(app.toolkit.messages(), std::vector<std::string>{kSaveFailed});
             EXPECT_TRUE(app.main().lastSaveFailed());
         }},
        {"a link to a FIFO in another folder leaves the FIFO as it is",
         [](const fs::path& data, const fs::path& elsewhere) {
             // The FIFO sits behind a link in another folder. The check wants it unchanged, with
             // nothing added beside it.
             ASSERT_EQ(::mkfifo((elsewhere / "fifo").c_str(), 0600), 0);
             fs::create_symlink(elsewhere / "fifo", data / "dragon.dat");
         },
         true,
         [](testing_support::HeadlessApp& app, const fs::path& elsewhere) {
             EXPECT_TRUE(S_ISFIFO(modeOf(elsewhere / "fifo")));
             EXPECT_TRUE(fs::is_symlink(app.folder.path() / "dragon.dat"));
             EXPECT_EQ(entries(elsewhere), std::vector<std::string>{"fifo"});
             EXPECT_EQ(app.toolkit.messages(), std::vector<std::string>{kSaveFailed});
         }},
        {"a link to a device leaves the device as it is",
         [](const fs::path& data, const fs::path& elsewhere) {
             // Root makes a device of its own to link to; anyone else may
             // link to the system's, which they can't replace anyway.
             if (::geteuid() == 0) {
                 // Root makes its own character device in the second folder; any other user links
                 // to /dev/null instead.
                 ASSERT_EQ(::mknod((elsewhere / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
                 fs::create_symlink(elsewhere / "zero", data / "dragon.dat");
             } else {
                 fs::create_symlink("/dev/null", data / "dragon.dat");
             }
         },
         true,
         [](testing_support::HeadlessApp& app, const fs::path& elsewhere) {
             // The device is still a character device, and the one save-failed message is shown.
             EXPECT_TRUE(S_ISCHR(modeOf(::geteuid() == 0 ? elsewhere / "zero" : fs::path("/dev/null"))));
             EXPECT_EQ(app.toolkit.messages(), std::vector<std::string>{kSaveFailed});
         }},
        {"a huge unreadable file is moved aside whole, not copied",
         [](const fs::path& data, const fs::path&) {
             // Sparse: two gigabytes that take no room.
             writeFile(data / "dragon.dat", "junk");
             // std::uintmax_t{2} << 30 is 2147483648 bytes. The .unreadable file must have this
             // same size, and no message is shown.
             fs::resize_file(data / "dragon.dat", std::uintmax_t{2} << 30);
         },
         true,
         [](testing_support::HeadlessApp& app, const fs::path&) {
             EXPECT_EQ(fs::file_size(app.folder.path() / "dragon.dat.unreadable"), std::uintmax_t{2} << 30);
             EXPECT_EQ(pet::decode(app.saved())->age, 1);
             EXPECT_TRUE(app.toolkit.messages().empty());
         }},
        {"a folder of that name: the user hears of it at the first save",
         [](const fs::path& data, const fs::path&) { fs::create_directory(data / "dragon.dat"); },
         true,
         [](testing_support::HeadlessApp& app, const fs::path&) {
             // Told once, right at the start, not a minute later.
             EXPECT_EQ(app.toolkit.messages(), std::vector<std::string>{kSaveFailed});
             // The folder stays, lastSaveFailed is set, and the pet still hatches to age 1 though
             // the save fails.
             EXPECT_TRUE(fs::is_directory(app.folder.path() / "dragon.dat"));
             EXPECT_TRUE(app.main().lastSaveFailed());
             EXPECT_EQ(app.pet().age, 1);
         }},
        {"an unreadable file kept before is never replaced by a new keep",
         [](const fs::path& data, const fs::path&) {
             writeFile(data / "dragon.dat", "junk of today");
             writeFile(data / "dragon.dat.unreadable", "junk of last week");
         },
         true,
         [](testing_support::HeadlessApp& app, const fs::path&) {
             // The earlier .unreadable file keeps last week's bytes, and today's go to
             // .unreadable.2.
             EXPECT_EQ(app.folder.read("dragon.dat.unreadable"), "junk of last week");
             EXPECT_EQ(app.folder.read("dragon.dat.unreadable.2"), "junk of today");
             EXPECT_EQ(pet::decode(app.saved())->age, 1);
         }},
        {"a private unreadable file is kept private",
         [](const fs::path& data, const fs::path&) {
             writeFile(data / "dragon.dat", "junk");
             ::chmod((data / "dragon.dat").c_str(), 0600);
         },
         true,
         [](testing_support::HeadlessApp& app, const fs::path&) {
             // Both the kept copy and the new record keep mode 0600.
             EXPECT_EQ(modeOf(app.folder.path() / "dragon.dat.unreadable") & 07777, 0600u);
             EXPECT_EQ(modeOf(app.folder.path() / "dragon.dat") & 07777, 0600u);
         }},
    };
    // clang-format on
}

void PrintTo(const OddFile& c, std::ostream* os)
{
    *os << c.label;
}

// Each row of oddFiles runs as its own test, named the same way as the bad-file rows.
class OddFileTest : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddFileTest, StartsAndSavesAsTheUserExpects)
{
    const OddFile& c = GetParam();
    // The second folder lives for the whole test, so checks can read what setUp put there.
    testing_support::TempFolder elsewhere;
    testing_support::HeadlessApp app;
    c.setUp(app.folder.path(), elsewhere.path());
    ::alarm(20); // a start-up that blocks ends the test instead of hanging it
    app.start("Rex");
    ::alarm(0);
    // alarm(0) cancels the timer once start returns, so only the start-up is limited to 20 s and
    // the minute of life is not.
    EXPECT_EQ(app.toolkit.inputPrompts().size(), c.firstRun ? 1u : 0u);
    app.advance(60000);
    c.check(app, elsewhere.path());
}

// As for BadFileTest, every non-alphanumeric label character becomes '_' in the test name.
INSTANTIATE_TEST_SUITE_P(DragonDat, OddFileTest, ::testing::ValuesIn(oddFiles()),
                         [](const ::testing::TestParamInfo<OddFile>& info) {
                             std::string name;
                             for (const char* s = info.param.label; *s; ++s)
                                 name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
                             return name;
                         });

} // namespace
