#include "games/train/train_window.h"

#include "mainwindow/main_window.h"

namespace games {

TrainWindow::TrainWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main)
    : m_toolkit(toolkit), m_main(main),
      m_window(toolkit, tk::WindowSpec{"Form4", "Training", 7005, 2580, tk::Colour{0, 255, 0},
                                       tk::Border::Fixed, false, false, true})
{
    m_window.setLayoutIcon(m_window.store("Form4/Icon"));
    m_timer1 = &m_window.addTimer("Timer1", 25, false);
    m_window.onClose = [this] {
        m_timer1->setEnabled(false);
        returnToMain();
    };
}

void TrainWindow::begin()
{
    m_window.create();
    m_timer1->setEnabled(true);
}

void TrainWindow::returnToMain()
{
    m_main.needsClock().setEnabled(true);
    m_main.lifeClock().setEnabled(true);
    m_main.animationClock().setEnabled(true);
    m_main.soundClock().setEnabled(true);
    auto& pet = m_main.pet();
    if (pet.health > 1500)
        pet.health = 2000;
    if (pet.health <= 1500)
        pet.health += 500;
    m_main.barRefresh();
    m_main.show();
    m_window.hide();
}

} // namespace games
