#include "help/help_menu_window.h"

#include "help/help_topics.h"
#include "help/topic_window.h"
#include "mainwindow/main_window.h"

#include "toolkit/layout.h"

#include <string_view>

namespace help {

namespace {

using tk::Kind;

// clang-format off
// Front to back: the buttons lie in front of the picture where they
// overlap it.
//   control     kind           left   top  width height caption
constexpr tk::LayoutRow kLayout[] = {
    {"Command1", Kind::Button,   120,  480, 1455,  615, "Introduction"},
    {"Command2", Kind::Button,  3840,  480, 1455,  615, "Starting Out"},
    {"Command3", Kind::Button,   120, 2160, 1455,  615, "Controls"},
    {"Command4", Kind::Button,  3840, 2160, 1455,  615, "Legal"},
    {"Label2",   Kind::Label,   1200,    0, 2775,  495, "Help"},
    {"Desc",     Kind::Label,    960, 2880, 3615,  615, "Click One Of The Choices Above"},
    {"Image1",   Kind::Picture, 1080,  540, 3300, 2220, ""},
};
// clang-format on

// The mirror clock ("Timer1") ticks at the pet view's fastest pace.
constexpr int kMirrorMs = 25;

constexpr tk::Colour kHeading = tk::Colour::fromBgr(0x00C00000); // red 0, green 0, blue 192

void style(const tk::LayoutRow& row, tk::ControlProps& p)
{
    const std::string_view name = row.name;
    if (name == "Label2") {
        p.transparent = true;
        p.align = tk::Align::Centre;
        p.line = kHeading;
        p.font = tk::Font{.face = "Scruff LET", .points = 21.75, .bold = true};
    } else if (name == "Desc") {
        p.transparent = true;
        p.align = tk::Align::Centre;
        p.wrap = true;
        p.font = tk::Font{.face = "MS Sans Serif", .points = 12};
    } else if (name == "Image1") {
        p.border = true; // natural size, in a single border
        p.accessibleName = "Your dragon";
    } else {
        p.font = tk::Font{.face = "MS Sans Serif", .points = 12}; // the topic buttons
    }
}

} // namespace

HelpMenuWindow::HelpMenuWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main,
                               TopicWindow& topic)
    : m_main(main), m_topic(topic), m_window(toolkit, tk::WindowSpec{.name = "Form5",
                                                                     .caption = "Help",
                                                                     .clientWidth = 5400,
                                                                     .clientHeight = 3465,
                                                                     .background = tk::kWhite,
                                                                     .border = tk::Border::Fixed,
                                                                     .minButton = true,
                                                                     .maxButton = false,
                                                                     .inTaskbar = true})
{
    buildLayout();
}

void HelpMenuWindow::buildLayout()
{
    tk::declareControls(m_window, kLayout, style);
    m_description = &m_window.control("Desc");
    m_petPicture = &m_window.control("Image1");
    m_window.setLayoutIcon(m_window.store("Form5/Icon"));

    for (std::size_t i = 0; i < kTopicCount; ++i) {
        tk::Control& button = m_window.control(topics()[i].button);
        button.onClick = [this, i] { showTopic(i); };
        // The description stays when the pointer leaves the button.
        button.onMouseMove = [this, i] { m_description->setCaption(topics()[i].description); };
    }

    m_mirrorClock = &m_window.addTimer("Timer1", kMirrorMs, /*runsFromCreation*/ true);
    m_mirrorClock->onTick = [this] { mirrorStep(); };
}

void HelpMenuWindow::showTopic(std::size_t index)
{
    m_topic.fill(index);
    m_window.hide();
    m_topic.window().show();
    if (topics()[index].legal)
        m_description->setCaption(shortLegalNotice());
}

void HelpMenuWindow::mirrorStep()
{
    // The topic window first: setting its icon creates it, hidden, if it
    // does not exist, so it always opens with the current icon.
    const tk::Picture* icon = m_main.window().icon();
    m_topic.window().setIcon(icon);
    m_window.setIcon(icon);
    m_petPicture->setPicture(m_main.currentFrame());
}

} // namespace help
