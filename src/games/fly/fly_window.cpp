#include "games/fly/fly_window.h"

#include "mainwindow/main_window.h"

namespace games {

FlyWindow::FlyWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main)
    : m_toolkit(toolkit), m_main(main),
      m_window(toolkit, tk::WindowSpec{"Form2", "Fly", 4860, 4140, tk::Colour{0, 255, 0},
                                       tk::Border::Fixed, false, false, true})
{
    m_window.setLayoutIcon(m_window.store("Form2/Icon"));
    m_timer1 = &m_window.addTimer("Timer1", 25, false);
    m_timer3 = &m_window.addTimer("Timer3", 1000, false);
    m_window.onClose = [this] { endOfFlight(); };
    m_window.onReset = [this] { m_interv = 0; };
}

void FlyWindow::begin()
{
    m_window.create();
    m_timer1->setEnabled(true);
    m_timer3->setEnabled(true);
}

void FlyWindow::endOfFlight()
{
    const int t = m_interv;
    m_main.playGameSound("ow.wav");
    m_timer1->setEnabled(false);
    m_main.needsClock().setEnabled(true);
    m_main.lifeClock().setEnabled(true);
    m_main.animationClock().setInterval(100);
    m_main.animationClock().setEnabled(true);
    m_main.soundClock().setEnabled(true);
    m_main.showFrame(mainwindow::Frame::Star1);
    auto& pet = m_main.pet();
    if (pet.happiness > 1500)
        pet.happiness = 2000;
    if (t > 20) {
        pet.happiness = 2000;
        pet.health += 1000;
    }
    if (t > 10 && pet.happiness <= 1000)
        pet.happiness += 1000;
    if (t > 10 && pet.happiness > 1000)
        pet.happiness = 2000;
    if (pet.happiness <= 1500)
        pet.happiness += 500;
    m_interv = 0;
    m_timer3->setEnabled(false);
    m_main.barRefresh();
    m_main.show();
    m_window.hide();
}

} // namespace games
