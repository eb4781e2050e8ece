// The catalogue itself: every key the windows ask for is there, keys are
// unique, and every "same as" names a picture of the same size and format
// that is drawn on its own.
#include "assets/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using assets::Format;

// The keys the windows load, by family and count.
struct Family {
    const char* prefix;
    int count;
};

TEST(Catalogue, HoldsEveryPictureTheWindowsAskFor)
{
    const Family families[] = {{"Form1/Blink", 9}, {"Form1/Lean", 9},  {"Form1/Up", 7},
                               {"Form1/Nose", 7},  {"Form1/Star", 9},  {"Form1/Sleep", 5},
                               {"Form1/Egg", 5},   {"Form1/Eye", 9},   {"Form1/Image", 4},
                               {"Form6/Image", 4}, {"Form7/Image", 26}};
    for (const Family& f : families)
        for (int i = 1; i <= f.count; ++i)
            EXPECT_NE(assets::findPicture(f.prefix + std::to_string(i)), nullptr) << f.prefix << i;
    for (const char* key :
         {"Form1/Regular", "Form1/Dragon", "Form1/Stage2", "Form1/Icon",   "Form2/Dragon",
          "Form2/Rock1",   "Form2/Tree1",  "Form2/Tree2",  "Form2/Icon",   "Form3/Dragon",
          "Form3/Bird1",   "Form3/Bird2",  "Form3/Cloud1", "Form3/Cloud2", "Form3/Icon",
          "Form4/Dragon",  "Form4/Toy",    "Form4/Fire1",  "Form4/Fire2",  "Form4/Icon",
          "Form5/Image1",  "Form5/Icon",   "Form6/Icon",   "Form7/Icon"})
        EXPECT_NE(assets::findPicture(key), nullptr) << key;
    EXPECT_EQ(assets::findPicture("Form1/Stage1"), nullptr); // never shown, no artwork
    EXPECT_EQ(assets::findPicture("Form1/Blink10"), nullptr);
}

// The keys a window may ask for: the catalogue's, and the main window's
// frame stores that are held but never shown. Anything else is a
// misspelling, which the real program would show blank.
TEST(Catalogue, TellsPictureKeysFromMisspellings)
{
    const struct {
        const char* key;
        bool known;
    } cases[] = {
        {"Form1/Regular", true},   {"Form1/Stage2", true},   {"Form7/Image26", true},
        {"Form1/Stage1", true},    {"Form1/Stage3", true},   {"Form1/Stage6", true},
        {"Form1/Stage7", false},   {"Form1/Blink10", false}, {"form1/Regular", false},
        {"Form1/Regular ", false}, {"Form1/", false},        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assets::isPictureKey(c.key), c.known) << '"' << c.key << '"';
    // Held without artwork means not drawn: none of them is in the catalogue.
    for (std::string_view key : assets::picturesWithoutArtwork())
        EXPECT_EQ(assets::findPicture(key), nullptr) << key;
}

TEST(Catalogue, KeysAreUniqueAndIdenticalPicturesPointAtDrawnOnes)
{
    std::set<std::string_view> keys;
    for (const assets::PictureEntry& e : assets::pictures()) {
        SCOPED_TRACE(std::string(e.key));
        EXPECT_TRUE(keys.insert(e.key).second);
        EXPECT_NE(e.key.find('/'), std::string_view::npos);
        EXPECT_FALSE(e.content.empty());
        if (e.sameAs.empty())
            continue;
        const assets::PictureEntry* twin = assets::findPicture(e.sameAs);
        ASSERT_NE(twin, nullptr);
        EXPECT_TRUE(twin->sameAs.empty()) << "chains of twins";
        EXPECT_EQ(twin->width, e.width);
        EXPECT_EQ(twin->height, e.height);
        EXPECT_EQ(twin->format, e.format);
        EXPECT_EQ(twin->smallSize, e.smallSize);
    }
}

TEST(Catalogue, NamesTheIdenticalPairsOfTheAnimations)
{
    // clang-format off
    const std::pair<const char*, const char*> pairs[] = {
        {"Form1/Dragon", "Form1/Regular"}, {"Form1/Blink6", "Form1/Blink4"}, {"Form1/Blink9", "Form1/Blink1"},
        {"Form1/Lean8", "Form1/Lean2"},    {"Form1/Up5", "Form1/Up3"},       {"Form1/Nose7", "Form1/Nose1"},
        {"Form1/Star7", "Form1/Star1"},    {"Form1/Star9", "Form1/Star3"},   {"Form1/Sleep4", "Form1/Sleep2"},
        {"Form1/Egg5", "Form1/Egg1"},      {"Form1/Eye8", "Form1/Eye2"},     {"Form1/Icon", "Form1/Eye1"},
        {"Form2/Tree2", "Form2/Tree1"},    {"Form3/Cloud2", "Form3/Cloud1"}, {"Form4/Fire2", "Form4/Fire1"},
        {"Form3/Icon", "Form2/Icon"},      {"Form5/Image1", "Form1/Regular"}, {"Form6/Image1", "Form1/Egg1"},
        {"Form6/Icon", "Form5/Icon"},      {"Form7/Image22", "Form7/Image20"}, {"Form7/Image25", "Form7/Image17"},
        {"Form7/Image26", "Form7/Image16"}, {"Form7/Icon", "Form1/Eye2"}};
    // clang-format on
    for (const auto& [key, twin] : pairs) {
        const assets::PictureEntry* e = assets::findPicture(key);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_EQ(e->sameAs, twin) << key;
    }
    // Frames that move are drawn on their own.
    for (const char* key : {"Form1/Blink5", "Form1/Lean5", "Form1/Up4", "Form1/Nose4", "Form1/Egg3",
                            "Form1/Sleep3", "Form1/Eye5", "Form7/Image21"})
        EXPECT_TRUE(assets::findPicture(key)->sameAs.empty()) << key;
}

TEST(Catalogue, ResourcePathsAndFormats)
{
    const assets::PictureEntry* regular = assets::findPicture("Form1/Regular");
    EXPECT_EQ(assets::resourcePath(*regular), ":/pictures/Form1/Regular.bmp");
    const assets::PictureEntry* eye = assets::findPicture("Form1/Eye3");
    EXPECT_EQ(assets::resourcePath(*eye), ":/pictures/Form1/Eye3.ico");
    EXPECT_EQ(assets::findPicture("Form1/Sleep2")->format, Format::Bmp24);
    EXPECT_EQ(assets::findPicture("Form3/Dragon")->format, Format::Bmp24);
    EXPECT_EQ(assets::findPicture("Form4/Dragon")->format, Format::Bmp8);
    EXPECT_EQ(assets::findPicture("Form2/Icon")->smallSize, 16);
}

TEST(Catalogue, ListsTheTwentyTwoSounds)
{
    const auto sounds = assets::soundFiles();
    ASSERT_EQ(sounds.size(), 22u);
    std::set<std::string_view> names(sounds.begin(), sounds.end());
    EXPECT_EQ(names.size(), 22u);
    for (const char* name :
         {"hum.wav",    "sniff.wav", "laugh.wav", "whistle.wav", "joke.wav", "fart.wav",
          "sneeze.wav", "hm.wav",    "yawn.wav",  "crack.wav",   "snap.wav", "scratch.wav",
          "click.wav",  "knock.wav", "snore.wav", "fly.wav",     "ow.wav",   "gulp.wav",
          "burp.wav",   "yes.wav",   "oh.wav",    "yeah.wav"})
        EXPECT_TRUE(names.count(name)) << name;
}

// A picture is decoded when the window its key names is created: every
// key names one of the seven windows before its slash.
TEST(Catalogue, EveryKeyNamesItsWindow)
{
    EXPECT_EQ(assets::windowOfKey("Form1/Regular"), "Form1");
    EXPECT_EQ(assets::windowOfKey("Form7"), "Form7");
    const std::set<std::string_view> windows = {"Form1", "Form2", "Form3", "Form4",
                                                "Form5", "Form6", "Form7"};
    for (const auto& e : assets::pictures()) {
        const std::string_view window = assets::windowOfKey(e.key);
        EXPECT_TRUE(windows.count(window)) << e.key;
        EXPECT_EQ(e.key.substr(window.size(), 1), "/") << e.key;
    }
}

} // namespace
