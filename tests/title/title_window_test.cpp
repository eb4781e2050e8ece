// The title window on the virtual clock: the 26 frames and their times, the
// sound on the title picture, and the hand-over to the main window after
// the animation, on a click, a key and on the close, exactly once even while
// the first run's name prompt is open.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::HeadlessApp;

namespace {

// How long each title frame stays on show, frame 1 first.
constexpr int kShowFor[26] = {3000, 100,  100,  100, 100, 2000, 100,  100, 100,
                              100,  3000, 100,  100, 100, 100,  2000, 100, 100,
                              100,  100,  3000, 100, 100, 100,  100,  1000};

std::vector<std::int64_t> playedAt(HeadlessApp& app, const std::string& name)
{
    std::vector<std::int64_t> at;
    for (const auto& s : app.toolkit.recordedSound().played())
        if (s.name == name)
            at.push_back(s.atMs);
    return at;
}

void expectHandedOver(HeadlessApp& app)
{
    auto& title = app.title();
    EXPECT_TRUE(app.main().exists());
    EXPECT_TRUE(app.main().window().visible());
    EXPECT_FALSE(title.window().exists());
    EXPECT_FALSE(title.window().visible());
    EXPECT_FALSE(title.titleClock().running());
    EXPECT_FALSE(app.toolkit.quitRequested());
    EXPECT_EQ(app.toolkit.inputPrompts().size(), 1u)
        << "the main window was created more than once";
    EXPECT_EQ(app.pet().name, "Rex");
    // The frames are let go once the title is closed for good.
    EXPECT_EQ(title.frame(1), nullptr);
    EXPECT_EQ(title.at().picture(), nullptr);
}

} // namespace

TEST(TitleWindow, OpensAsASizableToolWindowOnFrameOne)
{
    HeadlessApp app;
    app.startAtTitle();
    auto& title = app.title();
    const tk::WindowSpec& spec = title.window().spec();
    EXPECT_EQ(spec.caption, "");
    EXPECT_EQ(spec.border, tk::Border::Sizable);
    EXPECT_FALSE(spec.minButton);
    EXPECT_FALSE(spec.maxButton);
    EXPECT_FALSE(spec.inTaskbar);
    EXPECT_EQ(title.window().icon()->key(), "Form7/Icon");
    EXPECT_TRUE(title.window().visible());
    EXPECT_FALSE(app.main().exists()) << "nothing runs before the title";

    EXPECT_EQ(title.at().picture(), title.frame(1));
    EXPECT_EQ(title.frame(1)->key(), "Form7/Image1");
    // The other frames are loaded (and decoded) as each first comes on show.
    for (int n = 2; n <= 26; ++n)
        EXPECT_EQ(title.frame(n), nullptr) << "frame " << n;
    // Natural size at the top-left corner: a click beside the frame in an
    // enlarged window finds no control.
    EXPECT_EQ(title.at().left(), 0);
    EXPECT_EQ(title.at().top(), 0);
    EXPECT_EQ(title.at().width(), 260 * 15);
    EXPECT_EQ(title.at().height(), 250 * 15);
}

TEST(TitleWindow, PlaysTheFramesOnTimeAndHandsOverAt16000)
{
    HeadlessApp app;
    app.startAtTitle();
    auto& title = app.title();
    std::vector<const tk::Picture*> seen;

    std::int64_t onShowAt = 0;
    for (int n = 1; n <= 26; ++n) {
        app.advance(onShowAt - app.toolkit.now());
        ASSERT_EQ(title.frameOnShow(), n) << "at " << onShowAt << " ms";
        EXPECT_EQ(title.at().picture(), title.frame(n));
        EXPECT_EQ(title.frame(n)->key(), "Form7/Image" + std::to_string(n));
        seen.push_back(title.at().picture());
        onShowAt += kShowFor[n - 1];
        app.advance(onShowAt - 1 - app.toolkit.now());
        EXPECT_EQ(title.frameOnShow(), n) << "just before " << onShowAt << " ms";
        EXPECT_FALSE(app.main().exists());
    }
    EXPECT_EQ(onShowAt, 16000);
    // 26 steps of their own, although 22 to 26 repeat earlier pictures.
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << "frames " << i + 1 << " and " << j + 1;

    EXPECT_EQ(playedAt(app, "yeah.wav"), (std::vector<std::int64_t>{11600}));
    EXPECT_EQ(app.toolkit.recordedSound().played().size(), 1u);

    app.advance(1);
    expectHandedOver(app);
    // The main window's clocks run from the hand-over.
    EXPECT_EQ(app.toolkit.dueAt(app.main().lifeClock()), 16000 + 60000);
}

TEST(TitleWindow, TheTitleSoundPlaysWithSoundsSwitchedOff)
{
    HeadlessApp app;
    pet::SaveRecord muted;
    muted.name = "Mute";
    muted.age = 5;
    muted.flag = 0;
    app.writeRecord(pet::encode(muted));
    app.startAtTitle();
    app.advance(16000);
    EXPECT_EQ(playedAt(app, "yeah.wav"), (std::vector<std::int64_t>{11600}));
    EXPECT_FALSE(app.pet().soundEnabled);
    EXPECT_TRUE(app.main().window().visible());
}

TEST(TitleWindow, AClickHandsOverAtOnceWithTheSoundOnlyAfterFrame21)
{
    struct Case {
        std::int64_t clickAt;
        int frame;
        bool yeah;
    };
    const Case cases[] = {
        {0, 1, false},     {2999, 1, false},  {3000, 2, false},  {11599, 20, false},
        {11600, 21, true}, {14650, 22, true}, {15999, 26, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickAt);
        HeadlessApp app;
        app.startAtTitle();
        app.advance(c.clickAt);
        ASSERT_EQ(app.title().frameOnShow(), c.frame);
        app.title().at().click();
        expectHandedOver(app);
        EXPECT_EQ(app.toolkit.dueAt(app.main().needsClock()), c.clickAt + 10000);
        EXPECT_EQ(playedAt(app, "yeah.wav").size(), c.yeah ? 1u : 0u);
        // Later clicks and ticks find the title gone.
        app.title().at().click();
        app.advance(20000);
        EXPECT_EQ(app.toolkit.inputPrompts().size(), 1u);
        EXPECT_EQ(playedAt(app, "yeah.wav").size(), c.yeah ? 1u : 0u);
    }
}

TEST(TitleWindow, SpaceEnterOrEscapeHandOverAsAClickDoes)
{
    for (tk::Key key : {tk::Key::Space, tk::Key::Enter, tk::Key::Escape}) {
        SCOPED_TRACE(static_cast<int>(key));
        HeadlessApp app;
        app.startAtTitle();
        app.advance(5000);
        app.title().window().keyPress(key);
        expectHandedOver(app);
        EXPECT_EQ(app.toolkit.dueAt(app.main().needsClock()), 5000 + 10000);
        EXPECT_TRUE(playedAt(app, "yeah.wav").empty());
    }
}

TEST(TitleWindow, OtherKeysLeaveTheAnimationRunning)
{
    HeadlessApp app;
    app.startAtTitle();
    for (tk::Key key :
         {tk::Key::Left, tk::Key::Right, tk::Key::Up, tk::Key::Down, tk::Key::F1, tk::Key::Other}) {
        app.advance(1000);
        app.title().window().keyPress(key);
    }
    EXPECT_FALSE(app.main().exists());
    EXPECT_TRUE(app.title().window().visible());
    app.advance(16000 - 6000 - 1);
    EXPECT_FALSE(app.main().exists());
    app.advance(1);
    expectHandedOver(app);
}

TEST(TitleWindow, TheCloseBoxLeadsToTheMainWindowNotToTheEnd)
{
    for (std::int64_t closeAt : {0, 5000, 15999}) {
        SCOPED_TRACE(closeAt);
        HeadlessApp app;
        app.startAtTitle();
        app.advance(closeAt);
        app.title().window().requestClose();
        expectHandedOver(app);
        app.advance(60000);
        EXPECT_EQ(app.pet().age, 1) << "the pet lives on";
    }
}

// The first run's name prompt opens inside the hand-over. Whatever started
// it, a click, a tick or the close that comes while the prompt is open
// neither shows the half-made main window nor makes a second one.
TEST(TitleWindow, NoSecondMainWindowFromTriggersDuringTheNamePrompt)
{
    enum class Trigger { Click, Key, LastTick, Close };
    for (Trigger first : {Trigger::Click, Trigger::Key, Trigger::LastTick, Trigger::Close}) {
        SCOPED_TRACE(static_cast<int>(first));
        HeadlessApp app;
        auto& title = app.title();
        int hookRuns = 0;
        app.toolkit.duringInput = [&] {
            ++hookRuns;
            EXPECT_FALSE(title.titleClock().running())
                << "the title holds its frame behind the prompt";
            // Only the frame on show is kept while the main window is made.
            ASSERT_NE(title.at().picture(), nullptr);
            for (int n = 1; n <= 26; ++n)
                EXPECT_TRUE(title.frame(n) == nullptr || title.frame(n) == title.at().picture())
                    << "frame " << n;
            title.at().click();
            title.window().keyPress(tk::Key::Enter);
            app.advance(20000);
            title.window().requestClose();
            title.at().click();
            EXPECT_FALSE(app.main().window().visible());
            EXPECT_EQ(app.toolkit.inputPrompts().size(), 1u);
        };
        app.startAtTitle();
        switch (first) {
        case Trigger::Click:
            app.advance(1000);
            title.at().click();
            break;
        case Trigger::Key:
            app.advance(1000);
            title.window().keyPress(tk::Key::Space);
            break;
        case Trigger::LastTick: app.advance(16000); break;
        case Trigger::Close:
            app.advance(1000);
            title.window().requestClose();
            break;
        }
        app.toolkit.duringInput = nullptr;
        EXPECT_EQ(hookRuns, 1);
        expectHandedOver(app);
        EXPECT_FALSE(app.toolkit.quitRequested());
    }
}

TEST(TitleWindow, TheTestFixtureSkipsTheTitleAtOnce)
{
    HeadlessApp app;
    app.start("Rex");
    expectHandedOver(app);
    EXPECT_EQ(app.toolkit.now(), 0);
    EXPECT_TRUE(app.toolkit.recordedSound().played().empty());
}
