// The pet's own sounds: the sound clock's draws, the main window's and the
// game windows' ways of playing, and the Options > Sounds commands.
#include "mainwindow/main_window.h"

#include <cmath>
#include <cstdlib>

namespace mainwindow {

namespace {

// The pet sound for v = Int(27 r); nullptr plays nothing.
const char* petSound(int v)
{
    static const char* const kByValue[27] = {
        nullptr,       "hum.wav",   "sniff.wav",  "laugh.wav", "whistle.wav", "sniff.wav",
        "yawn.wav",    "sneeze.wav", "hm.wav",    "yawn.wav",  "hum.wav",     "sniff.wav",
        "laugh.wav",   "whistle.wav", "joke.wav", "fart.wav",  "sneeze.wav",  "hm.wav",
        "yawn.wav",    "hum.wav",   "sniff.wav",  "laugh.wav", "whistle.wav", "sniff.wav",
        "yawn.wav",    "sneeze.wav", "hm.wav"};
    return kByValue[v];
}

// The egg-sound class for v = Int(21 r).
const char* eggClass(int v)
{
    if (v <= 4)
        return "crack";
    if (v <= 7)
        return "snap";
    if (v <= 12)
        return "scratch";
    if (v <= 16)
        return "click";
    return "knock";
}

// The number at the start of an answer: blanks, then an optional sign,
// digits and a fraction. Anything else counts as 0.
double leadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    const std::size_t digitsFrom = j;
    while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.'))
        ++j;
    if (j == digitsFrom)
        return 0;
    return std::strtod(text.substr(i, j - i).c_str(), nullptr);
}

} // namespace

void MainWindow::playSound(std::string_view file)
{
    if (!m_pet.soundEnabled || isShowing(Frame::Stage2))
        return;
    m_toolkit.sound().play(file);
}

void MainWindow::playGameSound(std::string_view file)
{
    if (!m_pet.soundEnabled)
        return;
    m_toolkit.sound().play(file);
}

void MainWindow::soundTick()
{
    if (m_pet.age > 0) {
        m_toolkit.random().reseed();
        if (const char* file = petSound(tk::draw(m_toolkit.random(), 27)))
            playSound(file);
        return;
    }
    m_toolkit.random().reseed();
    const std::string cls = eggClass(tk::draw(m_toolkit.random(), 21));
    if (cls != m_wave) {
        playSound(cls + ".wav");
        m_wave = cls;
    }
    setSoundInterval(4005);
}

void MainWindow::enabledCommand()
{
    m_pet.soundEnabled = !m_pet.soundEnabled;
    m_optionsMenu.find("ENAB")->checked = m_pet.soundEnabled;
}

void MainWindow::frequencyCommand()
{
    const double n = leadingNumber(
        m_toolkit.inputBox("How many seconds would you like between sounds? (1-60)"));
    if (n < 1 || n > 60 || std::isnan(n)) {
        m_toolkit.messageBox("Invalid Number");
        return;
    }
    setSoundInterval(static_cast<int>(std::nearbyint(n * 1000)));
}

} // namespace mainwindow
