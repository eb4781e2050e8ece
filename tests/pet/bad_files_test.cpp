// The whole program started on a "dragon.dat" that this program never
// wrote: empty, junk, damaged or written by hand. Each file has one
// outcome: the first run (a new egg named at the prompt, the file
// replaced), the pet kept as read, or the pet kept but started over as an
// egg (an age that is no number). Nothing crashes, and a minute later the
// user has a pet file that reads back as the pet.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Outcome { FirstRun, Kept, KeptAsEgg };

struct Expected {
    std::string name;
    double age;
    float hunger, fatigue, health, happiness;
    bool sound;
    int interval;
};

struct BadFile {
    const char* label;
    std::string bytes;
    Outcome outcome;
    Expected pet; // ignored for the first run
};

// Fields 2 to 8 with the usual blanks between them.
std::string fields(const std::string& age, const std::string& hunger = "500",
                   const std::string& flag = "1", const std::string& interval = "5000")
{
    return " " + age + " " + hunger + " 600 1500 1700 " + flag + " " + interval + " ";
}

std::string record(const std::string& age, const std::string& hunger = "500",
                   const std::string& flag = "1", const std::string& interval = "5000")
{
    return "\"Rex\"" + fields(age, hunger, flag, interval) + "\r\n";
}

const Expected kRex5{"Rex", 5, 500, 600, 1500, 1700, true, 5000};

Expected rex(double age, float hunger = 500, bool sound = true, int interval = 5000)
{
    return {"Rex", age, hunger, 600, 1500, 1700, sound, interval};
}

Expected named(const std::string& name) { return {name, 5, 500, 600, 1500, 1700, true, 5000}; }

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
    out[0] = '\x9C'; // never an opening quote
    return out;
}

template <std::size_t N> std::string withNuls(const char (&s)[N]) { return std::string(s, N - 1); }

std::vector<BadFile> badFiles()
{
    const std::string tenMegabytes(10u << 20, 'x');
    // A pet whose age can't be read keeps its name and needs as an egg; the
    // egg's needs tick lifts hunger and fatigue to 1000.
    const Expected egg{"Rex", 0, 1000, 1000, 1500, 1700, true, 5000};
    return {
        {"nothing", "", Outcome::FirstRun, {}},
        {"binary junk", junk(4096), Outcome::FirstRun, {}},
        {"NUL bytes only", std::string(512, '\0'), Outcome::FirstRun, {}},
        {"NUL bytes between the fields", withNuls("\"Rex\"\0 5\0 500\0 600 1500 1700 1 5000\r\n"), Outcome::FirstRun, {}},
        {"one 10 MB name", "\"" + tenMegabytes + "\"" + fields("5") + "\r\n", Outcome::FirstRun, {}},
        {"one 10 MB line after the record", "\"Rex\"" + fields("5") + tenMegabytes, Outcome::Kept, kRex5},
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
    };
}

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.label; }

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, StartsWithAStatedOutcomeAndLeavesAReadablePetFile)
{
    const BadFile& c = GetParam();
    testing_support::HeadlessApp app;
    app.writeRecord(c.bytes);
    app.start("Rex");
    auto& main = app.form1();
    const auto& prompts = app.toolkit.inputPrompts();

    if (c.outcome == Outcome::FirstRun) {
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(app.saved(), pet::encode(pet::newPetRecord("Rex", true, 5000)));
        EXPECT_EQ(app.pet().name, "Rex");
        EXPECT_EQ(app.pet().age, 0);
        EXPECT_EQ(app.pet().hunger, 1000);
        EXPECT_TRUE(main.isShowing(mainwindow::Frame::Egg1));
        EXPECT_FALSE(main.control("Command5").enabled());
    } else {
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
        const bool egg = c.outcome == Outcome::KeptAsEgg;
        EXPECT_EQ(main.isShowing(mainwindow::Frame::Egg1), egg);
        EXPECT_EQ(main.control("Command5").enabled(), !egg);
        // A file the user owns is not rewritten before the first minute.
        EXPECT_EQ(app.saved(), c.bytes);
    }

    // The first minute writes the pet; the file reads back as the pet.
    app.advance(60000);
    const auto saved = pet::decode(app.saved());
    ASSERT_TRUE(saved);
    const auto expected = pet::recordOf(app.pet());
    EXPECT_EQ(saved->name, expected.name);
    EXPECT_EQ(saved->age, expected.age);
    EXPECT_FALSE(saved->ageUnreadable);
    EXPECT_EQ(saved->interval, expected.interval);
    EXPECT_EQ(app.saved(), pet::encode(*saved));
}

INSTANTIATE_TEST_SUITE_P(DragonDat, BadFileTest, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name;
                             for (const char* s = info.param.label; *s; ++s)
                                 name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
                             return name;
                         });

} // namespace
