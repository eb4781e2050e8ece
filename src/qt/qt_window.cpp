#include "qt/qt_window.h"

#include "desktop/x11_icon.h"
#include "qt/qt_controls.h"
#include "qt/qt_picture.h"
#include "qt/qt_surface.h"
#include "qt/qt_text.h"
#include "qt/qt_toolkit.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace tk::qt {

namespace {

Key toKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_F1: return Key::F1;
    case Qt::Key_Escape: return Key::Escape;
    default: return Key::Other;
    }
}

// Qt puts the program's name on a window whose title is empty; a window
// with no caption shows a blank title bar instead.
QString titleFor(const std::string& caption)
{
    return caption.empty() ? QStringLiteral(" ") : toQString(caption);
}

Qt::WindowFlags flagsFor(const WindowSpec& spec)
{
    // A close box always; the minimise and maximise boxes only on request.
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint;
    if (spec.minButton)
        f |= Qt::WindowMinimizeButtonHint;
    if (spec.maxButton && spec.border == Border::Sizable)
        f |= Qt::WindowMaximizeButtonHint;
    // A tool window keeps out of the taskbar.
    f |= spec.inTaskbar ? Qt::Window : Qt::Tool;
    return f;
}

// Tab walks a window's buttons as a reader does: row by row from the top,
// left to right within a row. (Widgets are made back to front, so Qt's own
// order would be the reverse of the table's.) Returns the first stop, or
// nullptr for a window with none.
QWidget* orderForTab(const std::vector<std::unique_ptr<ControlView>>& views)
{
    std::vector<QWidget*> stops;
    for (const auto& view : views)
        if (view->widget()->focusPolicy() & Qt::TabFocus)
            stops.push_back(view->widget());
    std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    return stops.empty() ? nullptr : stops.front();
}

} // namespace

TopLevelWidget::TopLevelWidget(QtToolkit& toolkit, Window& window, QtWindowPeer& peer)
    : QWidget(nullptr, flagsFor(window.spec())), peer(peer), m_toolkit(toolkit), m_window(window)
{
}

void TopLevelWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_toolkit.windowActivated(this);
    QWidget::changeEvent(event);
}

void TopLevelWidget::paintEvent(QPaintEvent* event)
{
    if (!surface)
        return;
    QPainter p(this);
    surface->paint(p, event->region());
}

void TopLevelWidget::mousePressEvent(QMouseEvent* event)
{
    if (surface)
        surface->press(event);
}

void TopLevelWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_toolkit.acceptsEvents())
        return;
    m_window.requestClose();
}

void TopLevelWidget::keyPressEvent(QKeyEvent* event)
{
    if (!m_toolkit.acceptsEvents() || !m_window.onKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_window.keyPress(toKey(event->key()));
}

QtWindowPeer::QtWindowPeer(QtToolkit& toolkit, Window& window)
    : m_toolkit(toolkit), m_window(window),
      m_widget(std::make_unique<TopLevelWidget>(toolkit, window, *this))
{
    const WindowSpec& spec = window.spec();
    QWidget* w = m_widget.get();
    w->setObjectName(QString::fromStdString(spec.name));
    const QSize client(std::max(1, toPixels(spec.clientWidth)),
                       std::max(1, toPixels(spec.clientHeight)));
    // A window kept out of the task bar (the title) only passes by: a
    // tiling Wayland compositor, which would stretch a sizable window over
    // its tile, floats it at its size when the size is fixed.
    const bool passing =
        !spec.inTaskbar && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (spec.border == Border::Fixed || passing)
        w->setFixedSize(client);
    else
        w->resize(client);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(spec.background));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->setWindowTitle(titleFor(window.caption()));

    if (spec.oneSurface) {
        m_surface = std::make_unique<Surface>(toolkit, window, *w);
        m_widget->surface = m_surface.get();
    } else {
        // Later children lie on top: build from the back to the front.
        const auto& controls = window.controls();
        m_views.resize(controls.size());
        for (std::size_t i = controls.size(); i-- > 0;) {
            m_views[i] = std::make_unique<ControlView>(toolkit, *controls[i], w);
            m_byControl[controls[i].get()] = m_views[i].get();
        }
        m_firstTabStop = orderForTab(m_views);
    }
    applyIcon();
    if (window.visible())
        showWindow();
}

QtWindowPeer::~QtWindowPeer()
{
    // The views only point at widgets that the window widget owns.
    m_views.clear();
    m_widget->surface = nullptr;
    m_surface.reset();
    m_widget.reset();
}

QWidget* QtWindowPeer::widgetOf(const Control& control) const
{
    const auto it = m_byControl.find(&control);
    return it == m_byControl.end() ? nullptr : it->second->widget();
}

void QtWindowPeer::windowChanged(WindowProp what)
{
    switch (what) {
    case WindowProp::Caption: {
        const QString title = titleFor(m_window.caption());
        if (m_widget->windowTitle() != title)
            m_widget->setWindowTitle(title);
        break;
    }
    case WindowProp::Icon: applyIcon(); break;
    case WindowProp::Visible:
        if (m_window.visible())
            showWindow();
        else if (!m_widget->isHidden())
            hideWindow();
        break;
    }
}

void QtWindowPeer::controlChanged(Control& control, Prop what)
{
    if (m_surface) {
        m_surface->controlChanged(control, what);
        return;
    }
    const auto it = m_byControl.find(&control);
    if (it != m_byControl.end())
        it->second->apply(what);
}

void QtWindowPeer::applyIcon()
{
    const Picture* icon = m_window.icon();
    // A hidden window (the game windows, most of the day) takes its icon
    // when it is shown: the blinking eye costs the display nothing there.
    if (icon == m_icon || !m_window.visible())
        return;
    m_icon = icon;
    const QtPictureData* d = qtData(icon);
    // Another picture of the drawing on show (the open eye after the
    // blink's last frame) looks the same: the display is not troubled.
    const void* drawing = d ? d->drawing() : nullptr;
    if (drawing == m_iconDrawing && m_iconSet)
        return;
    m_iconDrawing = drawing;
    m_iconSet = true;
    static const std::vector<std::uint32_t> kNone;
    if (!desktop::setX11Icon(*m_widget, d ? d->iconData() : kNone))
        m_widget->setWindowIcon(d ? d->icon() : QIcon());
}

void QtWindowPeer::hideWindow()
{
    // The window manager forgets a pin when the window is hidden.
    m_pinned = desktop::readPinnedState(m_widget.get());
    m_widget->hide();
    // Hidden by a close, the window comes back as one created anew, and so
    // opens centred again, unpinned; hidden alone, it keeps its place.
    QTimer::singleShot(0, m_widget.get(), [this] {
        if (!m_window.exists()) {
            m_widget->recentre = true;
            m_pinned = desktop::PinnedState();
            releaseNative();
        }
    });
}

void QtWindowPeer::releaseNative()
{
    // A closed window keeps nothing on the display's side until it is
    // shown again: not its native window, nor the backing store that
    // holds its pixels (on X11 twice over, with the buffer that sends
    // them), a window's size in full colour. The title, closed for good
    // at the hand-over, would otherwise keep both for the whole run.
    if (!m_widget->isHidden() || !m_widget->testAttribute(Qt::WA_WState_Created))
        return;
    desktop::forgetX11Window(*m_widget);
    m_widget->releaseNative();
    // The next native window starts with no icon.
    m_icon = nullptr;
    m_iconDrawing = nullptr;
    m_iconSet = false;
}

void QtWindowPeer::centre()
{
    // On the screen of the window the user works in (the main window, for
    // a game or the help opened from it), which is not always the primary
    // one; the first window of all opens where the pointer is.
    QWidget* working = m_toolkit.workingWindow();
    QScreen* screen = working ? working->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (m_widget->screen() != screen)
        m_widget->setScreen(screen);
    const QRect area = screen->availableGeometry();
    const QSize size = m_widget->size();
    m_widget->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void QtWindowPeer::pinAs(const Window& like)
{
    const auto* other = dynamic_cast<const QtWindowPeer*>(like.peer());
    m_pinned = other && other != this ? other->pinnedNow() : desktop::PinnedState();
    m_pinGiven = true;
    if (!(m_widget->windowState() & Qt::WindowMinimized))
        return;
    // Minimised by the user and then hidden (a game that ended meanwhile),
    // Qt would map the window iconic again. Its native window goes, so
    // that it comes back as a new, normal one.
    if (m_widget->isHidden())
        releaseNative();
    m_widget->setWindowState(m_widget->windowState() & ~Qt::WindowMinimized);
}

void QtWindowPeer::toFront()
{
    if (m_widget->windowState() & Qt::WindowMinimized)
        m_widget->setWindowState(m_widget->windowState() & ~Qt::WindowMinimized);
    m_widget->raise();
    m_widget->activateWindow();
}

desktop::PinnedState QtWindowPeer::pinnedNow() const
{
    return m_widget->isVisible() ? desktop::readPinnedState(m_widget.get()) : m_pinned;
}

void QtWindowPeer::showWindow()
{
    if (m_widget->recentre) {
        m_widget->recentre = false;
        // A window that opens anew (a game, the help) is pinned as the
        // window the user works in is: the pet kept above the others or
        // on every desktop keeps its games there too.
        QWidget* working = m_toolkit.workingWindow();
        if (auto* from = qobject_cast<TopLevelWidget*>(working);
            from && from != m_widget.get() && !m_pinGiven)
            m_pinned = from->peer.pinnedNow();
        centre();
    }
    m_pinGiven = false;
    if (m_widget->isHidden())
        desktop::applyPinnedState(m_widget.get(), m_pinned, m_window.spec().inTaskbar);
    // A window opens with the focus on its first button, as Tab would go.
    if (m_firstTabStop && !m_widget->focusWidget())
        m_firstTabStop->setFocus(Qt::TabFocusReason);
    applyIcon();
    if (m_widget->isHidden()) {
        if (m_surface)
            m_surface->shown();
        m_widget->show();
    }
    toFront();
}

} // namespace tk::qt
