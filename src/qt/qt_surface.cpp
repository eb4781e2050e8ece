#include "qt/qt_surface.h"

#include "qt/qt_accessible.h"
#include "qt/qt_picture.h"
#include "qt/qt_text.h"
#include "qt/qt_toolkit.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace tk::qt {

namespace {

// A single border keeps a pixel all round; a label's text lies inside it.
QRect contentsOf(const Control& control, QRect box)
{
    return control.props().border ? box.adjusted(1, 1, -1, -1) : box;
}

QPoint linePoint(int xTwips, int yTwips)
{
    return QPoint(toPixels(xTwips), toPixels(yTwips));
}

} // namespace

Surface::Surface(QtToolkit& toolkit, Window& window, QWidget& widget)
    : m_toolkit(toolkit), m_window(window), m_widget(widget)
{
    const auto& controls = window.controls();
    m_items.resize(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Item& item = m_items[i];
        item.control = controls[i].get();
        item.drawn = ControlView::pixelRect(*item.control);
        item.shown = drawnNow(*item.control);
        item.caption = toDisplayText(item.control->caption());
        m_index[item.control] = i;
        fitFont(item);
    }
}

Surface::~Surface()
{
    for (QAccessibleInterface* a : m_accessible)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a));
}

Surface::Item* Surface::itemOf(const Control& control)
{
    const auto it = m_index.find(&control);
    return it == m_index.end() ? nullptr : &m_items[it->second];
}

QRect Surface::rectOf(const Control& control) const
{
    const auto it = m_index.find(&control);
    return it == m_index.end() ? QRect() : m_items[it->second].drawn;
}

void Surface::fitFont(Item& item)
{
    // Fitted when next drawn: measuring loads the face (a decorative one
    // costs several hundred kilobytes), which a window that is never shown,
    // as a game's is most of the day, should not pay for.
    item.fontFitted = false;
    item.text = QImage();
}

const QFont& Surface::fittedFont(Item& item)
{
    const Control& c = *item.control;
    if (!item.fontFitted && c.kind() == Kind::Label) {
        const QRect box = contentsOf(c, item.drawn);
        const int hidden = std::max(0, -box.top());
        item.font =
            fitToBox(toQFont(c.props().font), item.caption, box.width(), box.height(), hidden);
        item.fontFitted = true;
    }
    return item.font;
}

void Surface::paint(QPainter& p, const QRegion& region)
{
    m_pending = QRegion();
    // Back to front: the first control declared lies on top.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->shown && region.intersects(it->drawn))
            paintItem(p, *it);
    }
}

void Surface::paintItem(QPainter& p, Item& item)
{
    const Control& c = *item.control;
    const ControlProps& props = c.props();
    const QRect box = item.drawn;
    switch (c.kind()) {
    case Kind::Picture:
        // A game's pictures slide at every step: each is kept in the
        // window's pixel form once.
        if (const QtPictureData* d = qtData(c.picture()))
            drawPicture(p, *d, contentsOf(c, box), props.stretch, item.stretched,
                        /*keepConverted*/ true);
        if (props.border)
            drawSingleBorder(p, box, m_widget.palette().color(QPalette::WindowText));
        break;
    case Kind::Label: {
        if (drawsNothing(c))
            break;
        if (!props.transparent)
            p.fillRect(box, toQColor(props.fill));
        if (!item.caption.isEmpty())
            p.drawImage(box.topLeft(), textOf(item));
        if (props.border)
            drawSingleBorder(p, box, toQColor(props.line));
        break;
    }
    case Kind::Bar:
    case Kind::Frame: drawShape(p, c, box, {}, {}); break;
    case Kind::Line:
        drawShape(p, c, box, linePoint(props.left, props.top), linePoint(props.x2, props.y2));
        break;
    case Kind::Button: break; // a surface holds no buttons
    }
}

const QImage& Surface::textOf(Item& item)
{
    // Laid out once per text, face and box (the hunt's counter, which the
    // birds fly under at every step of theirs).
    if (item.text.isNull()) {
        const Control& c = *item.control;
        const ControlProps& props = c.props();
        const qreal ratio = m_widget.devicePixelRatioF();
        item.text = QImage(item.drawn.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        item.text.setDevicePixelRatio(ratio);
        item.text.fill(Qt::transparent);
        // As a label widget lays out its plain text: wrapped at words
        // within the box, from the top.
        QPalette palette = m_widget.palette();
        palette.setColor(QPalette::WindowText, toQColor(props.line));
        const int align = (props.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                          Qt::AlignTop | Qt::TextWordWrap | Qt::TextForceLeftToRight;
        const QFont& font = fittedFont(item);
        QPainter p(&item.text);
        p.setFont(font);
        m_widget.style()->drawItemText(&p, contentsOf(c, QRect(QPoint(), item.drawn.size())), align,
                                       palette, c.enabled(), item.caption, QPalette::WindowText);
    }
    return item.text;
}

void Surface::invalidate(const QRegion& region)
{
    m_pending += region;
    m_widget.update(region);
}

void Surface::shown()
{
    m_pending = QRegion();
}

std::optional<QRegion> Surface::copyLeftovers(const Item& item, QRect before) const
{
    // The display can move what it shows of a picture that keeps its
    // size and pixels, one pixel to the pixel, over a step shorter than
    // the picture.
    const Control& c = *item.control;
    const QRect now = item.drawn;
    if (c.kind() != Kind::Picture || c.props().border || !m_widget.isVisible() ||
        m_widget.devicePixelRatioF() != 1.0 || before.size() != now.size() ||
        !before.intersects(now))
        return std::nullopt;
    // What the copy brings is right wherever it shows this picture on the
    // plain background: not where another control shows, before or after
    // the copy, nor what still waits to be painted there.
    const QRect area = before.united(now);
    QRegion stale = m_pending & area;
    for (const Item& other : m_items) {
        if (&other != &item && other.shown && !drawsNothing(*other.control) &&
            other.drawn.intersects(area))
            stale += other.drawn & area;
    }
    return (stale | stale.translated(now.topLeft() - before.topLeft())) & area;
}

namespace {

long pixelsIn(const QRegion& region)
{
    long n = 0;
    for (const QRect& r : region)
        n += static_cast<long>(r.width()) * r.height();
    return n;
}

} // namespace

void Surface::moved(Item& item, QRect before)
{
    if (!item.shown)
        return;
    const QRect now = item.drawn;
    const QRect area = before.united(now);
    // Copied where that leaves less to paint than the picture's old and
    // new places: the leftovers are painted after the copy, as is the
    // strip it uncovers (which Qt marks itself).
    if (const std::optional<QRegion> leftovers = copyLeftovers(item, before);
        leftovers && 2 * pixelsIn(*leftovers) < pixelsIn(area)) {
        const QPoint step = now.topLeft() - before.topLeft();
        ++m_copiedMoves;
        m_widget.scroll(step.x(), step.y(), area);
        m_pending += QRegion(area) - area.translated(step);
        invalidate(*leftovers);
        return;
    }
    ++m_paintedMoves;
    invalidate(QRegion(before) | now);
}

void Surface::controlChanged(Control& control, Prop what)
{
    Item* item = itemOf(control);
    if (!item)
        return;
    switch (what) {
    case Prop::Geometry: {
        const QRect before = item->drawn;
        const bool wasShown = item->shown;
        item->drawn = ControlView::pixelRect(control);
        item->shown = drawnNow(control); // a bar's height shows or hides it
        if (before == item->drawn && wasShown == item->shown)
            return;
        fitFont(*item);
        if (wasShown && item->shown)
            moved(*item, before);
        else
            invalidate(QRegion(before) | item->drawn);
        break;
    }
    case Prop::Visible: {
        const bool shown = drawnNow(control);
        if (shown != item->shown) {
            item->shown = shown;
            invalidate(item->drawn);
        }
        break;
    }
    case Prop::Caption: {
        const QString old = item->caption;
        item->caption = toDisplayText(control.caption());
        fitFont(*item);
        invalidate(item->drawn);
        // A screen reader hears of a label's new text.
        if (item->accessible && control.kind() == Kind::Label && QAccessible::isActive()) {
            QAccessibleTextUpdateEvent event(item->accessible, 0, old, item->caption);
            QAccessible::updateAccessibility(&event);
        }
        break;
    }
    case Prop::Style:
        fitFont(*item);
        invalidate(item->drawn);
        // The name may have changed (the pet's lane in Train).
        if (item->accessible && QAccessible::isActive()) {
            QAccessibleEvent event(item->accessible, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        break;
    case Prop::Picture: invalidate(item->drawn); break;
    case Prop::Enabled:
        // Only a label's text shows it.
        if (control.kind() == Kind::Label && !control.caption().empty()) {
            item->text = QImage();
            invalidate(item->drawn);
        }
        break;
    }
}

Control* Surface::controlAt(QPoint at) const
{
    // Front to back, as stacked widgets would have caught it; lines, bars
    // and frames let a press through to what lies below.
    for (const Item& item : m_items) {
        const Kind kind = item.control->kind();
        if (item.shown && (kind == Kind::Picture || kind == Kind::Label) && item.drawn.contains(at))
            return item.control;
    }
    return nullptr;
}

void Surface::press(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Control* control = controlAt(at);
    if (!control)
        return;
    forwardPress(m_toolkit, *control, event->button(), at - rectOf(*control).topLeft(), true);
}

const std::vector<QAccessibleInterface*>& Surface::accessibleChildren()
{
    if (!m_accessibleMade) {
        m_accessibleMade = true;
        // In the order the window's widgets would have been made: back to
        // front (the reading order sorts the rest).
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            Item& item = *it;
            if (readingOf(*item.control) == Reading::Nothing)
                continue; // drawing only, nothing to read
            item.accessible = makeSurfaceAccessible(m_toolkit, *item.control, *this, m_widget);
            QAccessible::registerAccessibleInterface(item.accessible);
            m_accessible.push_back(item.accessible);
        }
    }
    return m_accessible;
}

} // namespace tk::qt
