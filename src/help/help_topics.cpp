// The help texts. Each is put together from its paragraphs in order; the
// "Train" of the second topic stands between double quotes.
#include "help/help_topics.h"

#include <initializer_list>

namespace help {

namespace {

// Paragraphs are separated by a lone carriage return, with no line feed, in every text built here.
constexpr char kBreak = '\r';
// This is a char, so it can be appended to the std::string that is built around "Train" in
// startingOut.
constexpr char kQuote = '"';

// Joins the paragraphs in order with one kBreak between neighbours, so {"a", "b"} gives "a\rb". No
// break leads or trails the text, and an empty list gives an empty string.
std::string joined(std::initializer_list<std::string> paragraphs)
{
    std::string text;
    for (const std::string& p : paragraphs) {
        // The test is on the text built so far, so the first paragraph gets no break before it. An
        // empty paragraph after a non-empty one still adds a break, which makes two in a row, a
        // blank line. An empty first paragraph leaves text empty, so the paragraph after it gets
        // no break at all.
        if (!text.empty())
            text += kBreak;
        text += p;
    }
    return text;
}

// The text is built anew on every call; topicText returns it for index 0.
std::string introduction()
{
    return joined({
        "    Scalewick is a virtual pet designed to live on your desktop. It is programmed to need "
        "user interaction, but to survive for about twenty minutes with no help before dying. At "
        "the age of 150 he will keel over all by himself, so don't think it was your fault.",
        "    Scalewick was created for those of us who have always wanted a dragon, but have never "
        "known where to find one. The dragon's needs will fluxuate as the hours go by, making him "
        "hungrier, sleepier, and so forth. It is your job in the game to care for your dragon and "
        "raise it to the age of 150.",
    });
}

// The first literal of the second paragraph is wrapped in std::string. Because of that, each +
// with kQuote and with the literals after it appends to a string instead of doing arithmetic on a
// pointer.
std::string startingOut()
{
    return joined({
        "    Scalewick will start out as an egg. For the first sixty seconds of the program, he "
        "will stay that way. After that, he will do everything from telling a joke to releasing a "
        "bit of gas.",
        std::string(
            "    Until the age of about five, Scalewick's needs will stay at a constant, no "
            "matter what you do. This is a good time to test out the lower buttons, seeing "
            "which ones affect which status bars. For example, clicking the ") +
            kQuote + "Train" + kQuote +
            " button makes Scalewick healthier, so the health bar will rise. The status bars show "
            "how hungry, tired, happy and healthy Scalewick is.",
        "    When you close Scalewick, your dragon and all of its data will be saved, as it is "
        "automatically every ten seconds.",
    });
}

// topicText returns this for index 2.
std::string controls()
{
    return joined({
        "    There are three games found inside Scalewick. They are Fly, Hunt and Train (Sleep "
        "only lets Scalewick rest). These games are what allow you to care for Scalewick, and keep "
        "his needs to a minimum.",
        "    Fly is a game where you control Scalewick as he tries to dodge trees and rocks. To "
        "avoid these hazards, either right or left-click on Scalewick to make him move left or "
        "right.",
        "    Hunt is similar to Fly, except you try to eat five birds. You also move up and down "
        "instead of left and right.",
        "    Train is a guessing game. You move up and down to the position you guess, then click "
        "on the other dragon. He will show you where the token was located. If you are right, you "
        "win. If you are wrong, you must try again.",
    });
}

// The notice names only the program's own makers and addresses under the
// reserved ".example" domain, which reach no one.
constexpr const char* kNoticeHeading = "Scalewick Version 1.6:";

// The heading comes first, then an empty paragraph, which joined turns into a blank line under it.
// The other paragraphs each start on a line of their own.
std::string legal()
{
    return joined({
        kNoticeHeading,
        "",
        "    Scalewick, its pictures and its sounds are free software, the work of the Scalewick "
        "Hatchery. You may copy them, change them and pass them on, even for money, under the GNU "
        "General Public License, version 3 or later, as long as their source goes with them.",
        "    Scalewick comes as it is, with no warranty of any kind. No dragon has ever set "
        "fire to a desktop, but we cannot promise that yours will never try.",
        "    Registration is free: send your name and your dragon's name to "
        "hatchery@scalewick.example, and hear first of new versions at www.scalewick.example.",
        "    Thanks to the Tuesday Night Club, who sat on every egg.",
    });
}

} // namespace

// A function-local static, built on the first call and returned by reference after that. Entry i
// lines up with topicText(i), and only the fourth entry sets legal, which is what makes showTopic
// put the short notice into the description.
const std::array<Topic, kTopicCount>& topics()
{
    // clang-format off
    //   button      hover description                                           name            picture   size  legal
    static const std::array<Topic, kTopicCount> kTopics = {{
        {"Command1", "A Basic Introduction To Scalewick And Its Tendencies", "Introduction", "Image1", 10, false},
        {"Command2", "Instructions On How To Raise Your New Scalewick", "Starting Out", "Image2", 10, false},
        {"Command3", "Directions On How To Use The Buttons And Bars", "Controls", "Image3", 9, false},
        {"Command4", "Legal Garbage And Information On Scalewick Registration", "Legal", "Image4", 9, true},
    }};
    // clang-format on
    return kTopics;
}

// Maps an index to its text in the order of topics(). Any index from kTopicCount up gives an empty
// string rather than failing.
std::string topicText(std::size_t index)
{
    switch (index) {
    case 0: return introduction();
    case 1: return startingOut();
    case 2: return controls();
    case 3: return legal();
    default: return {};
    }
}

// This shares the heading and the empty paragraph with legal, so its first two lines are the same
// as the full notice's. The summary follows as the third paragraph.
std::string shortLegalNotice()
{
    return joined({
        kNoticeHeading,
        "",
        "(c) the Scalewick Hatchery. Free software under the GNU GPL, version 3 or later. "
        "Registration is free at www.scalewick.example.",
    });
}

} // namespace help
