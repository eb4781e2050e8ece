// The program's Qt application: the one QApplication and the Qt toolkit
// over it. This header keeps Qt out of main.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tk {
class Toolkit;
class Window;
} // namespace tk

namespace start {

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

    tk::Toolkit& toolkit();
    // From here on, a picture that a window stores is decoded when that
    // window is created, not as it is loaded (see qt_picture.h).
    void decodePicturesWithTheirWindows();
    // Runs the event loop until the toolkit's quit(); returns the exit code.
    int exec();

    // A restored session's pet runs in the folder the session was saved
    // from, never elsewhere: enters it, or, where it is gone, tells the
    // user in a box and returns false (the program then ends, having
    // written nothing).
    bool enterSavedFolder(const std::string& folder);

    // One copy per data folder (the current folder). When another copy
    // keeps its pet there, it was asked to bring its pet to the front, and
    // this copy should end without touching the folder; a copy that holds
    // the folder but did not answer is named by `folderHolder`. Blocked:
    // the lock file is another user's (`folderBlocker`), or can't be
    // opened.
    enum class FolderOwner { ThisCopy, AnotherAnswered, AnotherSilent, Blocked };
    FolderOwner claimDataFolder(std::string_view lockFileName);
    // The process that keeps the folder (0 when unknown), and the folder.
    long long folderHolder() const;
    std::string dataFolder() const;
    // After Blocked: who owns the lock file ("another user, NAME"; empty
    // when unknown), and the lock file's path.
    std::string folderBlocker() const;
    std::string lockPath() const;
    // Another start asked for the pet: `front` names the window to bring
    // to the front (and shows it, in the logic).
    void whenAskedForThePet(std::function<tk::Window&()> front);
    // The session around the program, as its three hooks.
    struct SessionHooks {
        // The session ends (logging out, SIGTERM, SIGINT, SIGHUP, SIGQUIT
        // or another signal that would end the process):
        // runs in the event loop, at most once.
        std::function<void()> ends;
        // The session manager saves the session and it goes on (a
        // checkpoint): runs in the event loop; the program keeps running.
        std::function<void()> saveNow;
        // The process is torn down without `ends` (the display connection
        // broke); no Qt may be used there.
        std::function<void()> lastSave;
    };
    void whenSessionEnds(SessionHooks hooks);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace start
