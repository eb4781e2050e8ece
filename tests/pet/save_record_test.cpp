// The save record: exact bytes, and every record the writer writes reads
// back field for field.
#include "pet/save_record.h"
#include "pet/text_codec.h"

#include <gtest/gtest.h>

using pet::decode;
using pet::encode;
using pet::SaveRecord;

namespace {

SaveRecord record(std::string name, double age, float hu, float fa, float he, float ha, double flag,
                  int interval)
{
    SaveRecord r;
    r.name = std::move(name);
    r.age = age;
    r.hunger = hu;
    r.fatigue = fa;
    r.health = he;
    r.happiness = ha;
    r.flag = flag;
    r.interval = interval;
    return r;
}

} // namespace

TEST(SaveRecord, FirstRunRecordOfAFourLetterNameIsExactly106Bytes)
{
    const std::string expected = "\"Rexy\"" + std::string(8, ' ') + " 0 " + std::string(11, ' ') +
                                 " 100 " + std::string(9, ' ') + " 100 " + std::string(9, ' ') +
                                 " 2000 " + std::string(8, ' ') + " 2000 " + std::string(8, ' ') +
                                 " 1 " + std::string(11, ' ') + " 5000 \r\n";
    ASSERT_EQ(expected.size(), 106u);
    EXPECT_EQ(encode(pet::newPetRecord("Rexy", true, 5000)), expected);
}

TEST(SaveRecord, FieldsFollowThePrintZones)
{
    // A 20-character name fills columns 1 to 22; field 2 starts in column
    // 29 and every later field 14 columns after the one before.
    const std::string line = encode(record(std::string(20, 'a'), 7, 1, 2, 3, 4, 0, 1000));
    EXPECT_EQ(line.substr(22, 6), std::string(6, ' '));
    EXPECT_EQ(line.substr(28, 3), " 7 ");
    for (int field = 0; field < 6; ++field)
        EXPECT_EQ(line[28 + 14 * (field + 1)], ' ') << field;
    EXPECT_EQ(line.substr(28 + 14 * 6, 7), " 1000 \r");

    // A name of 12 ends exactly at the zone's end: the age follows at once.
    const std::string twelve = encode(record("abcdefghijkl", 1, 1, 1, 1, 1, 1, 5000));
    EXPECT_EQ(twelve.substr(0, 17), "\"abcdefghijkl\" 1 ");
    // Negative numbers carry the minus in the sign position.
    const std::string neg = encode(record("N", -1, -100, 0, 0, 0, 0, 5000));
    EXPECT_EQ(neg.substr(14, 3), "-1 ");
    EXPECT_EQ(neg.substr(28, 5), "-100 ");
}

TEST(SaveRecord, EveryWrittenRecordReadsBackFieldForField)
{
    const SaveRecord cases[] = {
        record("Rex", 0, 1000, 1000, 2000, 2000, 1, 5000),
        record("", 1, 100, 100, 2000, 2000, 0, 4005),
        record("Smoke, the Brave", 151, 2000, 2000, 100, 100, 1, 60000),
        record("abcdefghijkl", 12, 3000, 2050, 2800, 100, 0, 1000),
        record(std::string(40, 'x'), 99, -100, -250, 0, 5, 1, 2500),
        record("Puff (Sleeping)", 42, 600, 400, 1800, 1300, 1, 5000),
        record("He said \"hi\"", 3, 1, 2, 3, 4, 1, 5000),
        record("\"", 3, 1, 2, 3, 4, 1, 5000),
        record("Zoë Ærø €uro", 5, 1, 2, 3, 4, 1, 5000),
        record("火龍 🐉", 5, 1, 2, 3, 4, 1, 5000),
        record("Ã©", 5, 1, 2, 3, 4, 1, 5000), // code-page bytes that look like UTF-8
        record("a 1 2 3 4 5 6 7 \"b", 8, 9, 10, 11, 12, 0, 3000),
        record("Rex\" 1 2 3 4 5 6 7 \"", 0, 100, 100, 2000, 2000, 0, 4005),
        record("Rex\" 30 500 500 2000 2000 1 5000\r\n\"Max", 99, 1, 1, 1, 1, 0, 1000),
        record(std::string(5000, '"'), 7, 1, 1, 1, 1, 0, 1000),
    };
    for (const auto& r : cases) {
        const auto back = decode(encode(r));
        ASSERT_TRUE(back) << r.name;
        EXPECT_EQ(back->name, r.name);
        EXPECT_EQ(back->age, r.age) << r.name;
        EXPECT_EQ(back->hunger, r.hunger) << r.name;
        EXPECT_EQ(back->fatigue, r.fatigue) << r.name;
        EXPECT_EQ(back->health, r.health) << r.name;
        EXPECT_EQ(back->happiness, r.happiness) << r.name;
        EXPECT_EQ(back->flag, r.flag) << r.name;
        EXPECT_EQ(back->interval, r.interval) << r.name;
    }
}

TEST(SaveRecord, CodePageNamesKeepTheirClassicBytes)
{
    const std::string line = encode(pet::newPetRecord("Zoë", true, 5000));
    EXPECT_EQ(line.substr(0, 5), "\"Zo\xEB\"");
    // A record written by another program in Windows-1252 reads correctly.
    const auto r = decode("\"Caf\xE9 \x80\"   0   100   100   2000   2000   1   5000 \r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "Café €");
}

TEST(SaveRecord, UnreadableLines)
{
    const char* bad[] = {
        "",
        "Rex 0 100 100 2000 2000 1 5000",       // no quotes
        "\"Rex\" 0 100 100 2000 2000",          // six fields
        "\"Rex\" 0 100 abc 2000 2000 1 5000",   // a vital value that is no number
        "\"Rex\" 0 100 100 2000 2000 x 5000",   // flag
        "\"Rex\" 0 100 100 2000 2000 1 NaN",    // interval
        "\"Rex\" 0 1e309 100 2000 2000 1 5000", // overflow
        "\"Rex\" 0 &H10 100 2000 2000 1 5000",  // hex is no plain number
        "\"Rex",
    };
    for (const char* line : bad)
        EXPECT_FALSE(decode(line)) << line;
}

TEST(SaveRecord, LenientReading)
{
    // Commas between fields, LF only, extra fields, +5 and -0.
    auto r = decode("\"Rex\",3,+5,-0,2000,2000,2,5000,77\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->age, 3);
    EXPECT_EQ(r->hunger, 5);
    EXPECT_EQ(r->fatigue, 0);
    EXPECT_EQ(r->flag, 2);
    // An age that is no number is told apart, not a failure.
    r = decode("\"Rex\" old 100 100 2000 2000 1 5000");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ageUnreadable);
    // Fractions of an interval round half to even.
    r = decode("\"Rex\" 1 100 100 2000 2000 1 2500.5");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->interval, 2500);
}

// The name ends at the next quote; a later one is tried only when the seven
// numbers do not follow, and what comes after the record (a second line)
// is ignored.
TEST(SaveRecord, TheNameEndsAtTheNextQuoteThatIsFollowedByTheRecord)
{
    const std::string rex = "\"Rex\" 30 500 500 2000 2000 1 5000";
    struct Case {
        const char* label;
        std::string bytes;
        std::string name;
        double age;
        bool ageUnreadable;
    };
    const Case cases[] = {
        {"a second line", rex + "\r\n\"Max\" 99 1 1 1 1 0 1000\r\n", "Rex", 30, false},
        {"a second line, LF only", rex + "\n\"Max\" 99 1 1 1 1 0 1000", "Rex", 30, false},
        {"a second line of quotes", rex + "\r\n\"\"\" 1 2 3 4 5 6 7\"", "Rex", 30, false},
        {"a quote after the eighth field", rex + " \" 7 7 7 7 7 7 7", "Rex", 30, false},
        {"an age that is no number, then a whole second line",
         "\"Rex\" old 500 500 2000 2000 1 5000\r\n\"Max\" 99 1 1 1 1 0 1000\r\n", "Rex", 0, true},
        {"a quote inside the name", "\"Re\"x\" 30 500 500 2000 2000 1 5000 \r\n", "Re\"x", 30,
         false},
        {"a quoted word inside the name", "\"Rex \"2\"\" 30 500 500 2000 2000 1 5000 \r\n",
         "Rex \"2\"", 30, false},
        {"a quote inside the name and an age that is no number",
         "\"Re\"x\" old 500 500 2000 2000 1 5000 \r\n", "Re\"x", 0, true},
    };
    for (const Case& c : cases) {
        const auto r = decode(c.bytes);
        ASSERT_TRUE(r) << c.label;
        EXPECT_EQ(r->name, c.name) << c.label;
        EXPECT_EQ(r->ageUnreadable, c.ageUnreadable) << c.label;
        if (!c.ageUnreadable) {
            EXPECT_EQ(r->age, c.age) << c.label;
        }
        EXPECT_EQ(r->hunger, 500) << c.label;
        EXPECT_EQ(r->interval, 5000) << c.label;
    }
}

// Files made to be slow to read are read by the same rules as any other:
// runs of blanks of any length between fields, and many quotes each tried
// as the end of the name (bench_life times them against their size).
TEST(SaveRecord, LongRunsOfBlanksAndQuotesKeepTheReadersRules)
{
    const std::string blanks(1 << 20, ' ');
    EXPECT_FALSE(decode(std::string(1024, '"') + blanks));
    EXPECT_FALSE(decode("\"" + std::string(1024, '"') + blanks + "1 2 3"));
    auto r = decode("\"Rex\"" + blanks + "7" + blanks + "100 100 2000 2000 1 5000" + blanks);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "Rex");
    EXPECT_EQ(r->age, 7);
    // Quotes in the name, each followed by a long run: the last quote that
    // ends a whole record is the name's end.
    std::string quoted = "\"";
    for (int i = 0; i < 200; ++i)
        quoted += "a\"" + std::string(4096, ' ');
    r = decode(quoted + "1 100 100 2000 2000 1 5000");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->age, 1);
    EXPECT_EQ(r->name.size(), quoted.size() - 2 - 4096);
    // Every quote followed by six numbers and a word: each is tried and
    // found wanting; and many lines of whole records after the first.
    std::string almost = "\"";
    for (int i = 0; i < 200000; ++i)
        almost += "a\" 1 2 3 4 5 6 x ";
    EXPECT_FALSE(decode(almost));
    std::string lines = "\"Rex\" 7 100 100 2000 2000 1 5000\r\n";
    for (int i = 0; i < 200000; ++i)
        lines += "\"Max\" 9 1 1 1 1 0 1000\r\n";
    r = decode(lines);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "Rex");
    EXPECT_EQ(r->age, 7);
    // A name of more quotes than are tried one by one, then more lines.
    r = decode(std::string(5002, '"') + " 7 1 1 1 1 0 1000\r\n" + lines);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, std::string(5000, '"'));
    EXPECT_EQ(r->age, 7);
}
