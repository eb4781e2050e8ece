// The program's Qt application: the one QApplication and the Qt toolkit
// over it. This header keeps Qt out of main.cpp.
#pragma once

#include <memory>
#include <string>

namespace tk {
class Toolkit;
}

namespace tk::qt {

class QtApp {
public:
    // Whether a display can be opened: an X11 or Wayland display in the
    // environment, or a platform named in QT_QPA_PLATFORM that draws
    // without one (offscreen and the like). Qt's -platform and -display
    // options, when given, stand before the environment.
    static bool displayAvailable(const std::string& platformOption = {},
                                 const std::string& displayOption = {});

    QtApp(int& argc, char** argv);
    ~QtApp();
    QtApp(const QtApp&) = delete;
    QtApp& operator=(const QtApp&) = delete;

    Toolkit& toolkit();
    // Runs the event loop until the toolkit's quit(); returns the exit code.
    int exec();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tk::qt
