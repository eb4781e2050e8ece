// What the program asks of the desktop around its windows: whether the
// user is at one of them, a notification through the desktop's service,
// and where a start with the desktop is written down. A backend with no
// desktop (or a toolkit that does not care) gets the quiet one: never
// active, notifications go nowhere, nothing to start.
#pragma once

#include "toolkit/picture.h"

#include <functional>
#include <string>

namespace tk {

enum class Urgency { Low, Normal, Critical };

struct Notification {
    std::string summary{};
    std::string body{};
    // Shown as the notification's image; nullptr for none.
    const Picture* image = nullptr;
    Urgency urgency = Urgency::Normal;
    // The desktop is asked not to play a sound of its own with it.
    bool silent = false;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Whether one of the program's windows is the active window: the user
    // is at the program (the main window, a game, the help).
    virtual bool programActive() const { return false; }
    // Hands the notification to the desktop's service, replacing the one
    // sent before while that is still shown. No service: nothing happens.
    virtual void notify(const Notification&) {}
    // The user invoked a notification's default action. The backend brings
    // the program's front window up itself.
    std::function<void()> onActivated;

    // The command that starts the program as installed (the launcher,
    // which starts it in the data folder); empty when it is not installed.
    virtual std::string launcher() const { return {}; }
    // The user's configuration folder ($XDG_CONFIG_HOME, or ~/.config);
    // empty when there is none.
    virtual std::string configHome() const { return {}; }
};

} // namespace tk
