// The Hunt window as built: its frame, the stacking order that lets the
// press catcher take every press, and pictures at their natural size.
#include "assets/catalogue.h"
#include "games/game_fixture.h"

using games_test::HuntPlay;

// The frame is fixed-size with no minimise or maximise button, and its client area is 7920 by
// 5400.
TEST(HuntLayout, WindowFrameAndStacking)
{
    HuntPlay h;
    const tk::WindowSpec& spec = h.window().spec();
    EXPECT_EQ(spec.name, "Form3");
    EXPECT_EQ(spec.caption, "Hunt");
    EXPECT_EQ(spec.clientWidth, 7920);
    EXPECT_EQ(spec.clientHeight, 5400);
    EXPECT_EQ(spec.background, (tk::Colour{128, 255, 255}));
    EXPECT_EQ(spec.border, tk::Border::Fixed);
    EXPECT_FALSE(spec.minButton);
    EXPECT_FALSE(spec.maxButton);

    // The controls come out in stacking order, front first as in the training layout, so Label1
    // stands in front of every picture and the counter.
    std::vector<std::string> order;
    for (const auto& c : h.window().controls())
        order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Label1", "Dragon", "Birds", "Cloud1", "Bird2",
                                               "Bird1", "Cloud2"}));

    const tk::Control& label1 = h.field("Label1");
    EXPECT_TRUE(label1.props().transparent);
    // Label1 may overhang the edges; it only has to cover the whole client area, so as a
    // transparent front control it receives every press made anywhere in the window.
    EXPECT_LE(label1.left(), 0);
    EXPECT_LE(label1.top(), 0);
    EXPECT_GE(label1.left() + label1.width(), spec.clientWidth);
    EXPECT_GE(label1.top() + label1.height(), spec.clientHeight);

    const tk::Control& counter = h.field("Birds");
    EXPECT_EQ(counter.caption(), "0");
    EXPECT_TRUE(counter.props().border);
    EXPECT_TRUE(counter.props().transparent);
    EXPECT_EQ(counter.props().font.points, 48);
    EXPECT_LE(counter.left() + counter.width(), spec.clientWidth) << "inside, at the top right";
    // The hunt clock stays off until the hunt starts; its 25 ms interval is the tick that the
    // flight tests count in.
    EXPECT_FALSE(h.game().huntClock().enabled());
    EXPECT_EQ(h.game().huntClock().interval(), 25);
}

TEST(HuntLayout, PicturesShowAtTheirNaturalSize)
{
    HuntPlay h;
    for (const char* name : {"Dragon", "Bird1", "Bird2", "Cloud1", "Cloud2"}) {
        SCOPED_TRACE(name);
        const tk::Control& c = h.field(name);
        ASSERT_NE(c.picture(), nullptr);
        // Each key is "Form3/" followed by the control's name, for example "Form3/Bird1", and that
        // same key finds the entry in the asset catalogue.
        EXPECT_EQ(c.picture()->key(), std::string("Form3/") + name);
        EXPECT_FALSE(c.props().stretch);
        const assets::PictureEntry* entry = assets::findPicture(c.picture()->key());
        ASSERT_NE(entry, nullptr);
        // With stretch off, the size in twips is the stored pixel size times kTwipsPerPixel, so
        // the picture is never scaled.
        EXPECT_EQ(c.width(), entry->width * tk::kTwipsPerPixel);
        EXPECT_EQ(c.height(), entry->height * tk::kTwipsPerPixel);
    }
    // This compares pointers, so the two clouds must hold separate picture objects even if their
    // images look alike.
    EXPECT_NE(h.field("Cloud1").picture(), h.field("Cloud2").picture())
        << "alike clouds are still two pictures";
}
