/*
 * Keeps a control's properties and reports each real change to its window, and routes user input
 * to the control's handlers. Every setter compares before it stores, so `changed` reaches the
 * window's `controlChanged` only when a value really differs, naming the property group.
 * `m_layout` holds the values the control was built with, and `resetToLayout` returns to them.
 * Input reaches a handler only through the toolkit's `dispatch`. The free functions at the end
 * decide, in one place, how every renderer draws a control and how a screen reader reads it.
 */
#include "toolkit/control.h"

#include "toolkit/toolkit.h"
#include "toolkit/window.h"

#include <algorithm>

namespace tk {

// `m_layout` is declared after `m_p`, so it copies the props after they have been moved in;
// reversing the two declarations would leave the layout a moved-from copy.
Control::Control(Window& window, std::string name, Kind kind, ControlProps props)
    : m_window(window), m_name(std::move(name)), m_kind(kind), m_p(std::move(props)), m_layout(m_p)
{
}

void Control::changed(Prop what)
{
    m_window.controlChanged(*this, what);
}

void Control::setLeft(int v)
{
    move(v, m_p.top);
}
void Control::setTop(int v)
{
    move(m_p.left, v);
}

// Both coordinates are compared and stored together, so a move reports one Geometry change rather
// than two.
void Control::move(int left, int top)
{
    if (left == m_p.left && top == m_p.top)
        return;
    m_p.left = left;
    m_p.top = top;
    changed(Prop::Geometry);
}

void Control::setWidth(int v)
{
    if (v == m_p.width)
        return;
    m_p.width = v;
    changed(Prop::Geometry);
}

void Control::setHeight(int v)
{
    if (v == m_p.height)
        return;
    m_p.height = v;
    changed(Prop::Geometry);
}

void Control::setCaption(std::string v)
{
    if (v == m_p.caption)
        return;
    m_p.caption = std::move(v);
    changed(Prop::Caption);
}

void Control::setVisible(bool v)
{
    if (v == m_p.visible)
        return;
    m_p.visible = v;
    changed(Prop::Visible);
}

void Control::setEnabled(bool v)
{
    if (v == m_p.enabled)
        return;
    m_p.enabled = v;
    changed(Prop::Enabled);
}

void Control::setPicture(const Picture* p)
{
    if (p == m_p.picture)
        return;
    m_p.picture = p;
    changed(Prop::Picture);
}

void Control::setAccessibleName(std::string v)
{
    if (v == m_p.accessibleName)
        return;
    m_p.accessibleName = std::move(v);
    changed(Prop::Style);
}

void Control::setFont(Font v)
{
    if (v == m_p.font)
        return;
    m_p.font = std::move(v);
    changed(Prop::Style);
}

void Control::resetToLayout()
{
    // Kept so each group can be compared after the overwrite; the four geometry fields give one
    // Geometry report, and font or name one Style report.
    const ControlProps old = m_p;
    m_p = m_layout;
    if (old.left != m_p.left || old.top != m_p.top || old.width != m_p.width ||
        old.height != m_p.height)
        changed(Prop::Geometry);
    if (old.caption != m_p.caption)
        changed(Prop::Caption);
    if (old.visible != m_p.visible)
        changed(Prop::Visible);
    if (old.enabled != m_p.enabled)
        changed(Prop::Enabled);
    if (old.picture != m_p.picture)
        changed(Prop::Picture);
    if (old.accessibleName != m_p.accessibleName || old.font != m_p.font)
        changed(Prop::Style);
}

void Control::click()
{
    // Input to a disabled or hidden control, to a window not created, or with no handler set, is
    // dropped silently.
    if (!m_p.enabled || !m_p.visible || !m_window.exists() || !onClick)
        return;
    m_window.toolkit().dispatch([&] { onClick(); });
}

void Control::mouseDown(MouseButton button, int xTwips, int yTwips)
{
    if (!m_p.enabled || !m_p.visible || !m_window.exists() || !onMouseDown)
        return;
    m_window.toolkit().dispatch([&] { onMouseDown(button, xTwips, yTwips); });
}

void Control::act(const std::string& actionName)
{
    if (!m_p.enabled || !m_p.visible || !m_window.exists())
        return;
    // Only the first action of that name with a `run` is dispatched.
    for (const AccessibleAction& a : accessibleActions)
        if (a.name == actionName && a.run) {
            m_window.toolkit().dispatch([&] { a.run(); });
            return;
        }
}

void Control::mouseMove()
{
    if (!m_p.enabled || !m_p.visible || !m_window.exists() || !onMouseMove)
        return;
    m_window.toolkit().dispatch([&] { onMouseMove(); });
}

bool drawnNow(const Control& control)
{
    return control.visible() && !(control.kind() == Kind::Bar && control.height() < 0);
}

Reading readingOf(const Control& control)
{
    switch (control.kind()) {
    case Kind::Picture: return Reading::Image;
    case Kind::Label: return Reading::Text;
    case Kind::Bar: return Reading::Value;
    case Kind::Button: return Reading::Button;
    case Kind::Frame:
    case Kind::Line: return Reading::Nothing;
    }
    // Reached only for a value outside the enum.
    return Reading::Nothing;
}

int barMaximum(const Control& control)
{
    // With `barFull` 0, top 100 and height 400, full is 500 and the maximum is 500; with `barFull`
    // 300 and height 400, the maximum is 400.
    const int full =
        control.props().barFull > 0 ? control.props().barFull : control.top() + control.height();
    return std::max(control.height(), full);
}

} // namespace tk
