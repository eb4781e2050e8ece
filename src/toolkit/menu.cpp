/*
 * Finds a menu item by name, depth first: an item checks itself, then its children in order; the
 * first match wins, and nullptr means none matched.
 */
#include "toolkit/menu.h"

namespace tk {

MenuItem* MenuItem::find(const std::string& itemName)
{
    if (name == itemName)
        return this;
    for (auto& child : children)
        if (auto* hit = child.find(itemName))
            return hit;
    return nullptr;
}

MenuItem* Menu::find(const std::string& itemName)
{
    for (auto& item : items)
        if (auto* hit = item.find(itemName))
            return hit;
    return nullptr;
}

} // namespace tk
