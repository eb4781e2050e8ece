#include "help/topic_window.h"

#include "help/help_menu_window.h"
#include "help/help_topics.h"

#include "toolkit/layout.h"

#include <string_view>

namespace help {

namespace {

using tk::Kind;

// clang-format off
// Front to back: the button, the two labels (transparent, over the
// pictures where they touch), then the four topic pictures.
//   control     kind           left   top  width height caption             accessible name
constexpr tk::LayoutRow kLayout[] = {
    {"Command1", Kind::Button,  1920, 5760, 1695,  495, "OK",               ""},
    {"Label1",   Kind::Label,      0,  -50, 5415,  495, "Help Topic",       ""},
    {"Label2",   Kind::Label,      0, 2640, 5415, 3135, "Help Description", ""},
    {"Image1",   Kind::Picture, 1080,  360, 3240, 2160, "",                 "A spotted egg"},
    {"Image2",   Kind::Picture,  960,  200, 3540, 2475, "",                 "Your dragon in a frame, with the mouse pointer on it"},
    {"Image3",   Kind::Picture, 2040,  360, 1470, 2205, "",                 "The four bars and their symbols"},
    {"Image4",   Kind::Picture, 2160,  600, 1155, 1575, "",                 "A teddy bear"},
};
// clang-format on

const tk::Font kPlain{.face = "MS Sans Serif", .points = 12};
// The topic's text keeps off the window's edges.
constexpr int kTextInsetPx = 4;

void style(const tk::LayoutRow& row, tk::ControlProps& p)
{
    const std::string_view name = row.name;
    if (name == "Command1") {
        p.font = tk::Font{.face = "Mirarae BT", .points = 15.75, .bold = true};
    } else if (name == "Label1") {
        p.transparent = true;
        p.align = tk::Align::Centre;
        p.font = tk::Font{.face = "MS Sans Serif", .points = 13.5};
        p.textInsetPx = kTextInsetPx;
    } else if (name == "Label2") {
        p.transparent = true;
        p.align = tk::Align::Left;
        p.wrap = true;
        p.fitWrapped = true; // every line of every topic shows
        p.font = kPlain;
        p.textInsetPx = kTextInsetPx;
    } else {
        p.visible = false; // the topic pictures, at their natural size
    }
}

} // namespace

TopicWindow::TopicWindow(tk::Toolkit& toolkit)
    : m_window(toolkit, tk::WindowSpec{.name = "Form6",
                                       .caption = "Help",
                                       .clientWidth = 5400,
                                       .clientHeight = 6330,
                                       .background = tk::kWhite,
                                       .border = tk::Border::Fixed,
                                       .minButton = false,
                                       .maxButton = false,
                                       .inTaskbar = true})
{
    buildLayout();
}

void TopicWindow::buildLayout()
{
    tk::declareControls(m_window, kLayout, style);
    m_window.setLayoutIcon(m_window.store("Form6/Icon"));

    m_window.control("Command1").onClick = [this] {
        if (m_menu)
            m_menu->window().show();
        m_window.close();
    };
    // The close box (and OK, through the close) lead back to the help menu.
    m_window.onClose = [this] { backToMenu(); };
}

void TopicWindow::backToMenu()
{
    if (m_menu)
        m_menu->window().show();
}

void TopicWindow::fill(std::size_t index)
{
    const Topic& topic = topics().at(index);
    m_window.create();
    for (const Topic& t : topics())
        m_window.control(t.picture).setVisible(&t == &topic);
    m_window.control("Label1").setCaption(topic.name);
    tk::Control& text = m_window.control("Label2");
    text.setFont(tk::Font{.face = kPlain.face, .points = topic.textPoints});
    text.setCaption(topicText(index));
    m_window.setCaption(topic.name);
}

} // namespace help
