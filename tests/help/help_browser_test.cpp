// The help browser beside the running pet: opening it from the main
// window, the hover descriptions, the four topics' names, pictures and
// texts, the way back by OK and by the close boxes, and the mirror clock
// that keeps the topic window alive and follows the pet's picture and icon.
#include "help/help_menu_window.h"
#include "help/topic_window.h"
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using assets::Frame;
using testing_support::HeadlessApp;

namespace {

// One row per help topic, in menu order: the menu button that opens it, the hover text the menu's
// Desc label should show for that button, the name expected as both topic window caption and
// Label1 caption, the one picture control that should be visible, the point size of Label2's font,
// and the exact body text.
struct ExpectedTopic {
    const char* button;
    const char* description;
    const char* name;
    const char* picture;
    // Expected Label2 font size: 10 for the first two topics, 9 for Controls and Legal.
    double points;
    std::string text; // empty: the legal notice, checked by its shape
};

// Adjacent literals join into one string, so splits such as "need " "user " are still one
// sentence. Paragraphs are separated by a lone carriage return and open with four spaces; the test
// also checks that the caption holds no '\n'.
const std::string kIntroduction =
    "    Scalewick is a virtual pet designed to live on your desktop. It is programmed to need "
    "user "
    "interaction, but to survive for about twenty minutes with no help before dying. At the age of "
    "150 he will keel over all by himself, so don't think it was your fault.\r"
    "    Scalewick was created for those of us who have always wanted a dragon, but have never "
    "known "
    "where to find one. The dragon's needs will fluxuate as the hours go by, making him hungrier, "
    "sleepier, and so forth. It is your job in the game to care for your dragon and raise it to "
    "the "
    "age of 150.";

const std::string kStartingOut =
    "    Scalewick will start out as an egg. For the first sixty seconds of the program, he will "
    "stay "
    "that way. After that, he will do everything from telling a joke to releasing a bit of gas.\r"
    "    Until the age of about five, Scalewick's needs will stay at a constant, no matter what "
    "you "
    "do. This is a good time to test out the lower buttons, seeing which ones affect which status "
    "bars. For example, clicking the \"Train\" button makes Scalewick healthier, so the health bar "
    "will rise. The status bars show how hungry, tired, happy and healthy Scalewick is.\r"
    "    When you close Scalewick, your dragon and all of its data will be saved, as it is "
    "automatically every ten seconds.";

// Compared whole both when cycling through every topic and when Controls replaces a topic that is
// already shown.
const std::string kControls =
    "    There are three games found inside Scalewick. They are Fly, Hunt and Train (Sleep only "
    "lets "
    "Scalewick rest). These games are what allow you to care for Scalewick, and keep his needs to "
    "a "
    "minimum.\r"
    "    Fly is a game where you control Scalewick as he tries to dodge trees and rocks. To avoid "
    "these hazards, either right or left-click on Scalewick to make him move left or right.\r"
    "    Hunt is similar to Fly, except you try to eat five birds. You also move up and down "
    "instead "
    "of left and right.\r"
    "    Train is a guessing game. You move up and down to the position you guess, then click on "
    "the "
    "other dragon. He will show you where the token was located. If you are right, you win. If you "
    "are wrong, you must try again.";

// clang-format off
const ExpectedTopic kTopics[] = {
    {"Command1", "A Basic Introduction To Scalewick And Its Tendencies", "Introduction", "Image1", 10,
     kIntroduction},
    {"Command2", "Instructions On How To Raise Your New Scalewick", "Starting Out", "Image2", 10,
     kStartingOut},
    {"Command3", "Directions On How To Use The Buttons And Bars", "Controls", "Image3", 9, kControls},
    {"Command4", "Legal Garbage And Information On Scalewick Registration", "Legal", "Image4", 9, ""},
};
// clang-format on

const char* const kPictures[] = {"Image1", "Image2", "Image3", "Image4"};
// The legal text is never compared whole; Label2 must start with this heading, two carriage
// returns and a four-space indent, and Desc must start with the heading.
const std::string kNoticeStart = "Scalewick Version 1.6:\r\r";
// Desc caption of a newly created menu; checked on the first Contents and again after the menu's
// close box, showing that closing resets it.
const std::string kFirstDescription = "Click One Of The Choices Above";

bool startsWith(const std::string& s, const std::string& prefix)
{
    // rfind from position 0 can only match at index 0, so this is true exactly when prefix leads
    // s: "Scalewick Version..." against kNoticeStart gives 0, text with anything before the
    // heading gives npos.
    return s.rfind(prefix, 0) == 0;
}

// Each test starts a fresh program with a new pet named Rex; the menu and topic windows are
// members of app.program and are reached through it.
class HelpBrowser : public ::testing::Test {
protected:
    void SetUp() override { app.start("Rex"); }

    help::HelpMenuWindow& menu() { return app.program->helpMenu; }
    help::TopicWindow& topic() { return app.program->topic; }
    tk::Control& desc() { return menu().control("Desc"); }

    // Help, Contents on the main window.
    void openHelp()
    {
        // The popup choice is scripted before the click, so the popup that Command3 shows picks
        // its "Cont" item.
        app.toolkit.choosePopup("Cont");
        app.main().control("Command3").click();
    }

    // The topic window's resting state: created but hidden, default captions, 12-point text and
    // every picture hidden. Checked after the first mirror tick and after each return from a
    // topic, so a topic's content must not linger into the rebuilt window.
    void expectTopicWindowInLayout()
    {
        EXPECT_TRUE(topic().window().exists());
        EXPECT_FALSE(topic().window().visible());
        EXPECT_EQ(topic().window().caption(), "Help");
        EXPECT_EQ(topic().control("Label1").caption(), "Help Topic");
        EXPECT_EQ(topic().control("Label2").caption(), "Help Description");
        // The extra parentheses keep the braced Font's commas from splitting the macro's
        // arguments.
        EXPECT_EQ(topic().control("Label2").props().font, (tk::Font{"MS Sans Serif", 12, false}));
        for (const char* p : kPictures)
            EXPECT_FALSE(topic().control(p).visible()) << p;
    }

    // Runs the clock in steps of the mirror clock and checks after each
    // tick that both help windows carry the main window's icon and the
    // menu the pet's current picture; returns the frames seen.
    std::set<Frame> mirrorFor(int ms)
    {
        std::set<Frame> seen;
        // Steps match the mirror clock's 25 ms period; a span that is not a multiple of 25 rounds
        // up, and mirrorFor(59000) runs 2360 ticks.
        for (int t = 0; t < ms; t += 25) {
            app.advance(25);
            const tk::Picture* icon = app.main().window().icon();
            EXPECT_EQ(menu().window().icon(), icon);
            EXPECT_EQ(topic().window().icon(), icon);
            // Pointer equality: the menu must show the very Picture the main window shows, not
            // another with the same key.
            EXPECT_EQ(menu().control("Image1").picture(), app.main().currentFrame());
            seen.insert(app.main().currentFrameId());
        }
        return seen;
    }

    HeadlessApp app;
};

} // namespace

TEST_F(HelpBrowser, ContentsOpensTheMenuAndItsFirstTickMakesTheTopicWindow)
{
    openHelp();
    EXPECT_TRUE(menu().window().visible());
    EXPECT_EQ(menu().window().caption(), "Help");
    EXPECT_EQ(menu().window().icon()->key(), "Form5/Icon");
    EXPECT_EQ(desc().caption(), kFirstDescription);
    EXPECT_EQ(menu().control("Image1").picture()->key(), "Form5/Image1");
    // Only the menu exists at first; the topic window is created on the mirror clock's first tick,
    // 25 ms later.
    EXPECT_FALSE(topic().window().exists());

    app.advance(25);
    expectTopicWindowInLayout();
    EXPECT_EQ(topic().window().icon(), app.main().window().icon());
    EXPECT_EQ(menu().control("Image1").picture(), app.main().currentFrame());
    // The main window goes on as before.
    EXPECT_TRUE(app.main().window().visible());
    EXPECT_TRUE(app.main().needsClock().running());
    EXPECT_TRUE(app.main().animationClock().running());

    // Contents again only brings the menu forward.
    app.toolkit.clearWindowRequests();
    openHelp();
    EXPECT_TRUE(menu().window().visible());
    EXPECT_FALSE(topic().window().visible());
    // The second Contents produces a single bring-to-front request, so the menu is neither
    // recreated nor its state reset.
    EXPECT_EQ(app.toolkit.windowRequests(), std::vector<std::string>{"Form5 to front"});
}

TEST_F(HelpBrowser, EveryTopicShowsItsNamePictureTextAndSize)
{
    openHelp();
    app.advance(25);
    for (std::size_t i = 0; i < std::size(kTopics); ++i) {
        const ExpectedTopic& e = kTopics[i];
        SCOPED_TRACE(e.name);
        tk::Control& button = menu().control(e.button);
        button.mouseMove();
        EXPECT_EQ(desc().caption(), e.description);
        app.advance(1000);
        // A second of ticks passes with no move off the button, and the hover text must survive
        // it.
        EXPECT_EQ(desc().caption(), e.description) << "the description stays off the button";

        button.click();
        EXPECT_FALSE(menu().window().visible());
        // Choosing a topic hides the menu without destroying it, so OK can show it again as it
        // was.
        EXPECT_TRUE(menu().window().exists());
        ASSERT_TRUE(topic().window().visible());
        EXPECT_EQ(topic().window().caption(), e.name);
        EXPECT_EQ(topic().control("Label1").caption(), e.name);
        const tk::Control& text = topic().control("Label2");
        EXPECT_EQ(text.props().font, (tk::Font{"MS Sans Serif", e.points, false}));
        if (!e.text.empty()) {
            EXPECT_EQ(text.caption(), e.text);
            // For the three text topics Desc keeps the hover text; Legal instead leaves its notice
            // heading there, and that stays after returning to the menu.
            EXPECT_EQ(desc().caption(), e.description);
        } else {
            // The legal notice: its heading, an empty line, then paragraphs.
            EXPECT_TRUE(startsWith(text.caption(), kNoticeStart + "    ")) << text.caption();
            EXPECT_TRUE(startsWith(desc().caption(), kNoticeStart)) << desc().caption();
        }
        // npos means no line feed anywhere; the topic texts use carriage returns only.
        EXPECT_EQ(text.caption().find('\n'), std::string::npos);
        for (const char* p : kPictures) {
            const tk::Control& picture = topic().control(p);
            EXPECT_EQ(picture.visible(), std::string(p) == e.picture) << p;
            // Every picture holds its Form6 image whatever the topic; only visibility tells the
            // topics apart.
            EXPECT_EQ(picture.picture()->key(), std::string("Form6/") + p);
        }

        topic().control("Command1").click(); // OK
        EXPECT_TRUE(menu().window().visible());
        // OK destroys the topic window; the next mirror tick recreates it in its resting layout,
        // so each loop pass starts from the same state.
        EXPECT_FALSE(topic().window().exists());
        app.advance(25);
        expectTopicWindowInLayout();
    }
}

TEST_F(HelpBrowser, OkAndTheCloseBoxBothLeadBackToTheMenu)
{
    openHelp();
    // Both ways back must give the same result, and neither may close the main window or ask the
    // program to quit.
    for (bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "OK" : "close box");
        menu().control("Command2").click();
        ASSERT_TRUE(topic().window().visible());
        if (byOk)
            topic().control("Command1").click();
        else
            topic().window().requestClose();
        EXPECT_TRUE(menu().window().visible());
        EXPECT_FALSE(topic().window().visible());
        EXPECT_FALSE(topic().window().exists());
        EXPECT_TRUE(app.main().window().visible());
        EXPECT_FALSE(app.toolkit.quitRequested());
        // Each pass relies on the mirror tick recreating the topic window before Command2 is
        // clicked again.
        app.advance(25);
        EXPECT_TRUE(topic().window().exists());
    }
}

TEST_F(HelpBrowser, ReturningFromLegalShowsTheNoticeUntilTheNextHover)
{
    openHelp();
    menu().control("Command4").mouseMove();
    menu().control("Command4").click();
    topic().control("Command1").click();
    ASSERT_TRUE(menu().window().visible());
    EXPECT_TRUE(startsWith(desc().caption(), kNoticeStart)) << desc().caption();
    // Five seconds of ticks do not restore a hover text; only moving onto a button at 581 replaces
    // the notice.
    app.advance(5000);
    EXPECT_TRUE(startsWith(desc().caption(), kNoticeStart));
    menu().control("Command1").mouseMove();
    EXPECT_EQ(desc().caption(), kTopics[0].description);
}

TEST_F(HelpBrowser, ContentsDuringATopicShowsBothAndAnotherTopicReplacesTheFirst)
{
    openHelp();
    menu().control("Command1").click();
    // Contents while a topic is open shows the menu next to it instead of closing the topic.
    openHelp();
    EXPECT_TRUE(menu().window().visible());
    EXPECT_TRUE(topic().window().visible());

    // Another topic replaces the open one in place: the caption and text change, Image1 is hidden
    // and Image3 shown.
    menu().control("Command3").click();
    EXPECT_FALSE(menu().window().visible());
    EXPECT_TRUE(topic().window().visible());
    EXPECT_EQ(topic().window().caption(), "Controls");
    EXPECT_EQ(topic().control("Label2").caption(), kControls);
    EXPECT_FALSE(topic().control("Image1").visible());
    EXPECT_TRUE(topic().control("Image3").visible());
}

TEST_F(HelpBrowser, TheMenusCloseBoxStopsTheMirrorAndContentsStartsAfresh)
{
    openHelp();
    app.advance(3000);
    menu().control("Command2").mouseMove();
    // The close box destroys the menu and stops its mirror clock while the main window stays up.
    menu().window().requestClose();
    EXPECT_FALSE(menu().window().exists());
    EXPECT_FALSE(menu().mirrorClock().running());
    EXPECT_FALSE(app.toolkit.quitRequested());
    // The topic window's icon is captured when the mirror stops; after 3000 ms it must be the same
    // pointer, as nothing copies the main icon any more.
    const tk::Picture* topicIcon = topic().window().icon();
    app.advance(3000);
    EXPECT_FALSE(menu().window().exists()) << "nothing brings the menu back by itself";
    EXPECT_EQ(topic().window().icon(), topicIcon) << "the topic window no longer follows";

    openHelp();
    // A new Contents rebuilds the menu with its Form5 defaults; only after one tick does Image1
    // take the main window's current frame.
    EXPECT_EQ(desc().caption(), kFirstDescription);
    EXPECT_EQ(menu().window().icon()->key(), "Form5/Icon");
    EXPECT_EQ(menu().control("Image1").picture()->key(), "Form5/Image1");
    app.advance(25);
    EXPECT_EQ(menu().control("Image1").picture(), app.main().currentFrame());
}

TEST_F(HelpBrowser, TheMirrorFollowsThePetThroughEggHatchingAndSleep)
{
    openHelp();
    // 59000 ms stays inside the egg stage. The check relies on Frame's order putting every egg
    // frame at or after Egg1, and more than one frame seen shows the rocking.
    const std::set<Frame> egg = mirrorFor(59000);
    for (Frame f : egg)
        EXPECT_GE(f, Frame::Egg1) << static_cast<int>(f);
    EXPECT_GT(egg.size(), 1u) << "the egg rocks in the help menu too";

    // The next 2000 ms pass the hatching time, so Regular must appear among the mirrored frames.
    const std::set<Frame> hatched = mirrorFor(2000);
    EXPECT_TRUE(hatched.count(Frame::Regular));

    app.main().control("Command8").click(); // Sleep
    const std::set<Frame> asleep = mirrorFor(3000);
    EXPECT_TRUE(asleep.count(Frame::Sleep2));
    // Asleep, every mirrored frame lies in Sleep1 to Sleep5, and Sleep2 must be among them.
    for (Frame f : asleep)
        EXPECT_TRUE(f >= Frame::Sleep1 && f <= Frame::Sleep5) << static_cast<int>(f);

    // A topic shown meanwhile does not stop the mirror.
    menu().control("Command1").click();
    // The return value is dropped; mirrorFor's own checks on each tick are the point, made while a
    // topic window is open.
    mirrorFor(500);
}

TEST(HelpBrowserDeath, TheMirrorShowsTheDeadPet)
{
    HeadlessApp app;
    // With no fixture, a save record with age 150 is written before start so the program loads
    // this pet instead of creating one.
    pet::SaveRecord old;
    old.name = "Elder";
    old.age = 150;
    app.writeRecord(pet::encode(old));
    app.start();
    app.toolkit.choosePopup("Cont");
    app.main().control("Command3").click();
    app.advance(60000);
    // After 60000 ms the main view must be on Stage2; one more mirror tick then has to copy that
    // same frame pointer to the menu's picture.
    ASSERT_EQ(app.main().currentFrameId(), Frame::Stage2);
    app.advance(25);
    EXPECT_EQ(app.program->helpMenu.control("Image1").picture(), app.main().frame(Frame::Stage2));
}
