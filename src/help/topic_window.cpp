#include "help/topic_window.h"

#include "help/help_menu_window.h"
#include "help/help_topics.h"

#include "toolkit/layout.h"

#include <string_view>

namespace help {

namespace {

using tk::Kind;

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

const tk::Font kPlain{"MS Sans Serif", 12, false};

void style(const tk::LayoutRow& row, tk::ControlProps& p)
{
    const std::string_view name = row.name;
    if (name == "Command1") {
        p.font = tk::Font{"Mirarae BT", 15.75, true};
    } else if (name == "Label1") {
        p.transparent = true;
        p.align = tk::Align::Centre;
        p.font = tk::Font{"MS Sans Serif", 13.5, false};
    } else if (name == "Label2") {
        p.transparent = true;
        p.align = tk::Align::Left;
        p.wrap = true;
        p.font = kPlain;
    } else {
        p.visible = false; // the topic pictures, at their natural size
    }
}

} // namespace

TopicWindow::TopicWindow(tk::Toolkit& toolkit)
    : m_window(toolkit, tk::WindowSpec{"Form6", "Help", 5400, 6330, tk::kWhite, tk::Border::Fixed,
                                       /*min*/ false, /*max*/ false, /*taskbar*/ true})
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
    text.setFont(tk::Font{kPlain.face, topic.textPoints, false});
    text.setCaption(topicText(index));
    m_window.setCaption(topic.name);
}

} // namespace help
