// The Qt backend's random source and sound player.
#include "qt_test_support.h"

#include "toolkit/qt/qt_random.h"

#include <gtest/gtest.h>

#include <set>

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

TEST(QtSound, PlayingNeverBlocksWhateverTheFile)
{
    // With or without an audio output, missing, empty and odd names return
    // at once.
    auto& sound = qt_test::toolkit().sound();
    for (const char* name : {"no-such-file.wav", "", "../", "yes.wav"})
        sound.play(name);
    qt_test::pump(20);
    SUCCEED();
}

} // namespace
