#include "games/hunt/hunt_window.h"

#include "mainwindow/main_window.h"

namespace games {

HuntWindow::HuntWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main)
    : m_toolkit(toolkit), m_main(main),
      m_window(toolkit, tk::WindowSpec{"Form3", "Hunt", 7920, 5400, tk::Colour{128, 255, 255},
                                       tk::Border::Fixed, false, false, true})
{
    m_window.setLayoutIcon(m_window.store("Form3/Icon"));
    m_timer1 = &m_window.addTimer("Timer1", 25, false);
    m_window.onClose = [this] { endOfHunt(); };
}

void HuntWindow::begin()
{
    m_window.create();
    m_timer1->setEnabled(true);
}

void HuntWindow::endOfHunt()
{
    m_main.playGameSound("burp.wav");
    m_timer1->setEnabled(false);
    m_main.needsClock().setEnabled(true);
    m_main.lifeClock().setEnabled(true);
    m_main.animationClock().setEnabled(true);
    m_main.soundClock().setEnabled(true);
    auto& pet = m_main.pet();
    if (pet.hunger < 600)
        pet.hunger = 100;
    if (pet.hunger >= 600)
        pet.hunger -= 500;
    m_main.barRefresh();
    m_main.show();
    m_window.hide();
}

} // namespace games
