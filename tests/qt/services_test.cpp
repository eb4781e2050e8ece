// The Qt backend's random source and sound player.
#include "effect_recorder.h"
#include "qt_test_support.h"

#include "qt/qt_random.h"
#include "sound/player.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

TEST(QtRandom, DrawsStayInTheUnitIntervalAndReseedsNeverRepeatTheLastDraw)
{
    tk::qt::ClockRandom random;
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        // Many reseeds fall within one clock reading.
        random.reseed();
        const double r = random.uniform();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

// A name that is no sound file (missing, empty, a folder) hands the effect
// the default sound, once for each call, and nothing is held back for it.
TEST(SoundPlayer, ANameThatIsNoSoundFilePlaysTheDefaultSoundAtOnce)
{
    std::vector<std::shared_ptr<const sound::Pcm>> played;
    sound::Player sound(
        {{}, {}, 0, {}, [&] { return std::make_unique<qt_test::Recorder>(&played); }});
    testing::internal::CaptureStderr();
    std::size_t calls = 0;
    for (const char* name : {"no-such-file.wav", "", "../", ".", "no-such-file.wav"}) {
        sound.play(name);
        ++calls;
        ASSERT_EQ(played.size(), calls) << '"' << name << '"';
        EXPECT_EQ(played.back(), sound.defaultSound()) << '"' << name << '"';
    }
    testing::internal::GetCapturedStderr();
    ASSERT_NE(sound.defaultSound(), nullptr);
    EXPECT_GT(sound.defaultSound()->frames(), 0u);
}

// The program's own player, whatever this machine's sound: a missing, empty
// or odd name is taken like any other. With no sound server to be had
// nothing is handed on; with one, the default sound plays in its place.
TEST(SoundPlayer, TheProgramsPlayerTakesAnyNameWhateverTheMachinesSound)
{
    auto& sound = dynamic_cast<sound::Player&>(qt_test::toolkit().sound());
    testing::internal::CaptureStderr();
    for (const char* name : {"no-such-file.wav", "", "../", "."}) {
        sound.play(name);
        if (sound.moduleLoaded())
            EXPECT_EQ(sound.lastPlayed(), sound.defaultSound()) << '"' << name << '"';
        else
            EXPECT_EQ(sound.lastPlayed(), nullptr) << '"' << name << '"';
    }
    testing::internal::GetCapturedStderr();
    qt_test::pump(20);
}

} // namespace
