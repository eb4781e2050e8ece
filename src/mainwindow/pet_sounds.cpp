// The pet's own sounds: the sound clock's draws, the main window's and the
// game windows' ways of playing, and the Options > Sounds commands.
#include "mainwindow/main_window.h"
#include "pet/frequency_answer.h"

#include <iterator>
#include <string_view>

namespace mainwindow {

namespace {

// The pet sound for each v = Int(27 r); nullptr plays nothing.
constexpr const char* kPetSounds[27] = {
    nullptr,     "hum.wav",     "sniff.wav", "laugh.wav", "whistle.wav", "sniff.wav",
    "yawn.wav",  "sneeze.wav",  "hm.wav",    "yawn.wav",  "hum.wav",     "sniff.wav",
    "laugh.wav", "whistle.wav", "joke.wav",  "fart.wav",  "sneeze.wav",  "hm.wav",
    "yawn.wav",  "hum.wav",     "sniff.wav", "laugh.wav", "whistle.wav", "sniff.wav",
    "yawn.wav",  "sneeze.wav",  "hm.wav"};

// Before hatching: v = Int(21 r) picks the egg-sound class, and every
// tick sets the sound clock to the egg's pace.
constexpr int kEggSoundDraw = 21;
constexpr int kEggSoundIntervalMs = 4005;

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
        const int v = tk::draw(m_toolkit.random(), static_cast<int>(std::size(kPetSounds)));
        if (const char* file = kPetSounds[v])
            playSound(file);
        return;
    }
    m_toolkit.random().reseed();
    const std::string cls = eggClass(tk::draw(m_toolkit.random(), kEggSoundDraw));
    if (cls != m_wave) {
        playSound(cls + ".wav");
        m_wave = cls;
    }
    setSoundInterval(kEggSoundIntervalMs);
}

void MainWindow::enabledCommand()
{
    m_pet.soundEnabled = !m_pet.soundEnabled;
    m_optionsMenu.find("ENAB")->checked = m_pet.soundEnabled;
}

void MainWindow::frequencyCommand()
{
    const auto interval = pet::soundIntervalFromAnswer(
        m_toolkit.inputBox("How many seconds would you like between sounds? (1-60)"));
    if (!interval) {
        m_toolkit.messageBox("Invalid Number");
        return;
    }
    setSoundInterval(*interval);
}

} // namespace mainwindow
