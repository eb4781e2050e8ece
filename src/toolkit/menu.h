// Pop-up menus: a tree of items with captions ("&" marks the access key),
// check marks, a shortcut label and a click handler. Menus exist only as
// pop-ups; Window::popupMenu shows one at a point in twips.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tk {

// Every member has a default, so that an item is written naming only what
// it sets: {.name = "New", .caption = "&New", .onClick = ...}.
struct MenuItem {
    std::string name{};
    std::string caption{};
    std::string shortcut{}; // label only, "F1"
    bool checked = false;
    bool enabled = true;
    std::vector<MenuItem> children{};
    std::function<void()> onClick{};

    MenuItem* find(const std::string& itemName);
};

struct Menu {
    std::string name{};
    std::string caption{};
    std::vector<MenuItem> items{};

    MenuItem* find(const std::string& itemName);
};

} // namespace tk
