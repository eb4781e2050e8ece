// The pet's own sounds: the sound clock's draws, the main window's and the
// game windows' ways of playing, and the Options > Sounds commands.
#include "mainwindow/main_window.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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

// The number at the start of an answer: blanks, then an optional sign,
// digits and a fraction. Anything else counts as 0.
struct Answer {
    double seconds = 0;
    std::string digits; // whole part and fraction, without the point
    std::size_t wholeDigits = 0;
};

Answer leadingNumber(const std::string& text)
{
    Answer a;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    bool point = false;
    for (; j < text.size(); ++j) {
        const char c = text[j];
        if (c >= '0' && c <= '9') {
            a.digits += c;
            if (!point)
                ++a.wholeDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (a.digits.empty())
        return Answer{};
    // The point is the decimal point whatever the user's locale says (the
    // C library's strtod would stop at it under a German locale).
    std::string_view number = std::string_view(text).substr(i, j - i);
    if (number.front() == '+')
        number.remove_prefix(1);
    std::from_chars(number.data(), number.data() + number.size(), a.seconds);
    return a;
}

// Seconds to milliseconds from the decimal digits themselves, so that a
// half goes to the even neighbour exactly ("2.0005" gives 2000).
int toMilliseconds(const Answer& a)
{
    const std::string d = a.digits + std::string(3, '0');
    const std::size_t msDigits = a.wholeDigits + 3;
    long ms = 0;
    for (std::size_t k = 0; k < msDigits; ++k)
        ms = ms * 10 + (d[k] - '0');
    const std::string rest = d.substr(msDigits);
    const bool nonZeroAfterFirst =
        rest.size() > 1 && rest.find_first_not_of('0', 1) != std::string::npos;
    const char first = rest.empty() ? '0' : rest[0];
    if (first > '5' || (first == '5' && (nonZeroAfterFirst || ms % 2 == 1)))
        ++ms;
    return static_cast<int>(ms);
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
    const Answer answer =
        leadingNumber(m_toolkit.inputBox("How many seconds would you like between sounds? (1-60)"));
    if (answer.seconds < kShortestSoundIntervalMs / 1000 ||
        answer.seconds > kLongestSoundIntervalMs / 1000) {
        m_toolkit.messageBox("Invalid Number");
        return;
    }
    setSoundInterval(toMilliseconds(answer));
}

} // namespace mainwindow
