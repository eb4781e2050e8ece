/*
 * Keeps a window's state apart from the backend. Each change to the caption, icon or visibility
 * reaches the peer through changed(). Setters call create() first, so touching a window brings it
 * into being. The peer is made on the first create() and kept across close(), so a window created
 * again reuses it. Close boxes and keys from the backend go through the toolkit's dispatch().
 */
#include "toolkit/window.h"

#include "toolkit/toolkit.h"

#include <stdexcept>

namespace tk {

Window::Window(Toolkit& toolkit, WindowSpec spec)
    : m_toolkit(toolkit), m_spec(std::move(spec)), m_caption(m_spec.caption)
{
}

Window::~Window()
{
    // The peer goes first: it may still refer to controls and pictures.
    m_peer.reset();
}

Control& Window::add(std::string name, Kind kind, ControlProps props)
{
    m_controls.push_back(std::make_unique<Control>(*this, std::move(name), kind, std::move(props)));
    return *m_controls.back();
}

Timer& Window::addTimer(std::string name, int intervalMs, bool runsFromCreation)
{
    m_timers.push_back(std::make_unique<Timer>(std::move(name), intervalMs, runsFromCreation));
    Timer& timer = *m_timers.back();
    // The peer is attached at once, while the timer is still disabled; create() later applies its
    // layout.
    timer.setPeer(m_toolkit.createTimerPeer(timer));
    return timer;
}

const Picture* Window::store(std::string_view key)
{
    m_pictures.push_back(m_toolkit.loadPicture(key));
    return m_pictures.back().get();
}

Control& Window::control(const std::string& name)
{
    for (auto& c : m_controls)
        if (c->name() == name)
            return *c;
    // An unknown name throws, naming both the control and the window.
    throw std::out_of_range("no control " + name + " in " + m_spec.name);
}

void Window::setCaption(std::string caption)
{
    create();
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    changed(WindowProp::Caption);
}

void Window::setIcon(const Picture* icon)
{
    create();
    if (icon == m_icon)
        return;
    m_icon = icon;
    changed(WindowProp::Icon);
}

void Window::setLayoutIcon(const Picture* icon)
{
    m_layoutIcon = icon;
    // Once the window exists, the icon shown stays until close() puts the layout icon back.
    if (!m_exists)
        m_icon = icon;
}

void Window::create()
{
    if (m_exists)
        return;
    m_exists = true;
    // The peer survives close(), so only the first creation realizes the window.
    if (!m_peer)
        m_peer = m_toolkit.realize(*this);
    for (auto& t : m_timers)
        t->resetToLayout();
}

void Window::show()
{
    create();
    if (m_visible)
        return;
    m_visible = true;
    changed(WindowProp::Visible);
}

void Window::showPinnedAs(const Window& like)
{
    create();
    if (m_peer)
        m_peer->pinAs(like);
    show();
}

void Window::bringToFront()
{
    create();
    const bool wasVisible = m_visible;
    show();
    // Showing brings a hidden window forward by itself.
    if (wasVisible && m_peer)
        m_peer->toFront();
}

void Window::hide()
{
    if (!m_visible)
        return;
    m_visible = false;
    changed(WindowProp::Visible);
}

void Window::close()
{
    if (!m_exists || m_closing)
        return;
    // Guards against onClose or onReset closing the window again from inside.
    m_closing = true;
    if (onClose)
        onClose();
    hide();
    for (auto& t : m_timers)
        t->setEnabled(false);
    for (auto& c : m_controls)
        c->resetToLayout();
    if (m_caption != m_spec.caption) {
        m_caption = m_spec.caption;
        changed(WindowProp::Caption);
    }
    if (m_icon != m_layoutIcon) {
        m_icon = m_layoutIcon;
        changed(WindowProp::Icon);
    }
    if (onReset)
        onReset();
    // Cleared last, so every change above reaches the peer while the window still counts as
    // existing.
    m_exists = false;
    m_closing = false;
}

void Window::popupMenu(Menu& menu, int xTwips, int yTwips)
{
    MenuItem* chosen = m_toolkit.popupMenu(*this, menu, xTwips, yTwips);
    // Disabled items and items without a handler are ignored.
    if (chosen && chosen->enabled && chosen->onClick)
        chosen->onClick();
}

void Window::requestClose()
{
    if (!m_exists)
        return;
    // Runs through dispatch, so nothing happens once the toolkit is quitting.
    m_toolkit.dispatch([&] { close(); });
}

void Window::keyPress(Key key)
{
    // Keys for a hidden or non-existent window are dropped.
    if (!m_exists || !m_visible || !onKey)
        return;
    m_toolkit.dispatch([&] { onKey(key); });
}

void Window::controlChanged(Control& control, Prop what)
{
    if (m_peer)
        m_peer->controlChanged(control, what);
}

void Window::changed(WindowProp what)
{
    if (m_peer)
        m_peer->windowChanged(what);
}

} // namespace tk
