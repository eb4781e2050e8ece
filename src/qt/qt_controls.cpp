#include "qt/qt_controls.h"

#include "qt/qt_picture.h"
#include "qt/qt_text.h"
#include "qt/qt_toolkit.h"
#include "toolkit/window.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tk::qt {

namespace {

// Widgets never grow beyond this many pixels from the client area's corner:
// a bar of a silly height is clipped long before it leaves any screen.
constexpr int kFar = 8192;

void setColour(QWidget* w, QPalette::ColorRole role, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(role, toQColor(c));
    w->setPalette(pal);
}

// A single-line border: one dark line on all four sides, one pixel wide
// (the room the box always kept for it, so nothing inside moves), drawn
// by the control itself so that it lands on whole device pixels at any
// density, where a style's frame may fall half a pixel inside.
void setSingleBorder(QFrame* frame)
{
    frame->setFrameStyle(QFrame::NoFrame);
    frame->setContentsMargins(1, 1, 1, 1);
}

void drawSingleBorder(QWidget* w)
{
    QPainter p(w);
    tk::qt::drawSingleBorder(p, w->rect(), w->palette().color(QPalette::WindowText));
}

bool toMouseButton(Qt::MouseButton b, MouseButton& out)
{
    switch (b) {
    case Qt::LeftButton: out = MouseButton::Left; return true;
    case Qt::RightButton: out = MouseButton::Right; return true;
    case Qt::MiddleButton: out = MouseButton::Middle; return true;
    default: return false;
    }
}

// Whether a picture is in the window's own pixel form, drawn without
// converting.
bool inWindowForm(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

void drawInBands(QPainter& p, QPoint at, const QImage& image)
{
    // Qt hands a blend of more than about a hundred rows from a picture
    // that is not in the window's own pixel form to its worker threads; a
    // band at a time, the paint stays on this thread and wakes no other.
    constexpr int kBandRows = 64;
    const int band = inWindowForm(image) ? image.height() : kBandRows;
    for (int y = 0; y < image.height(); y += band)
        p.drawImage(at + QPoint(0, y), image,
                    QRect(0, y, image.width(), std::min(band, image.height() - y)));
}

void drawSingleBorder(QPainter& p, QRect box, QColor line)
{
    p.fillRect(QRect(box.left(), box.top(), box.width(), 1), line);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), line);
    p.fillRect(QRect(box.left(), box.top(), 1, box.height()), line);
    p.fillRect(QRect(box.right(), box.top(), 1, box.height()), line);
}

namespace {

// Shrunk smoothly (a game's pet and obstacles, whose outlines would break
// into dots or stair-steps pixel by pixel); blown up pixel by pixel, as
// the small symbols are, so they stay crisp.
Qt::TransformationMode scalingFor(QSize from, QSize to)
{
    const bool shrinks = to.width() < from.width() || to.height() < from.height();
    return shrinks ? Qt::SmoothTransformation : Qt::FastTransformation;
}

} // namespace

const QImage& StretchedPicture::of(const QtPictureData& d, QSize size)
{
    if (m_from != d.drawing() || m_image.size() != size) {
        // In full colour first: Qt scales an 8-bit picture into 8 bits
        // again, dithered.
        const QImage& source = d.image();
        m_image =
            source
                .convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32)
                .scaled(size, Qt::IgnoreAspectRatio, scalingFor(source.size(), size));
        m_from = d.drawing();
    }
    return m_image;
}

const QPixmap& StretchedPicture::ofTwin(const QtPictureData& d, const QPixmap& twin, QSize size)
{
    if (m_twinFrom != d.drawing() || m_twinKey != twin.cacheKey() || m_twin.size() != size) {
        // The same rule at every density, whole or fractional: a twin
        // squeezed into its box at twice the density is reduced smoothly
        // too, once, and then drawn as a plain copy.
        m_twin = twin.scaled(size, Qt::IgnoreAspectRatio, scalingFor(twin.size(), size));
        m_twin.setDevicePixelRatio(twin.devicePixelRatio());
        m_twinFrom = d.drawing();
        m_twinKey = twin.cacheKey();
    }
    return m_twin;
}

void drawPicture(QPainter& p, const QtPictureData& d, QRect box, bool stretch,
                 StretchedPicture& cache, bool keepConverted)
{
    p.save();
    if (!stretch)
        p.setClipRect(box, Qt::IntersectClip);
    // On a dense screen the double twin fills the same box, pixel for
    // pixel, instead of the picture blown up. The density is that of
    // the surface painted on (the window's, or a grab's).
    const QPaintDevice* surface = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const qreal ratio = surface ? surface->devicePixelRatioF() : 1.0;
    // Stretched, or without a twin, at a density of 1.5: scaled smoothly,
    // not pixel by pixel into uneven rows.
    if (ratio != std::floor(ratio))
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (const QPixmap twin = d.pixmapFor(ratio); !twin.isNull()) {
        const QSize device = (QSizeF(box.size()) * twin.devicePixelRatio()).toSize();
        if (stretch && !box.isEmpty() && device != twin.size())
            p.drawPixmap(box.topLeft(), cache.ofTwin(d, twin, device));
        else
            p.drawPixmap(box.topLeft(), twin);
    } else if (const QImage& image = d.image(); !image.isNull()) {
        if (stretch && !box.isEmpty())
            p.drawImage(box.topLeft(), cache.of(d, box.size()));
        else if (!stretch && keepConverted && ratio == 1.0 && !inWindowForm(image))
            p.drawImage(box.topLeft(), cache.of(d, image.size()));
        else if (!stretch)
            drawInBands(p, box.topLeft(), image);
    }
    p.restore();
}

void drawShape(QPainter& p, const Control& control, QRect r, QPoint from, QPoint to)
{
    const ControlProps& c = control.props();
    const QColor line = toQColor(c.line);
    const int lw = std::max(1, c.lineWidthPx);
    switch (control.kind()) {
    case Kind::Bar:
        p.fillRect(r, toQColor(c.fill));
        p.setPen(line);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case Kind::Frame:
        p.fillRect(QRect(r.left(), r.top(), r.width(), lw), line);
        p.fillRect(QRect(r.left(), r.bottom() - lw + 1, r.width(), lw), line);
        p.fillRect(QRect(r.left(), r.top(), lw, r.height()), line);
        p.fillRect(QRect(r.right() - lw + 1, r.top(), lw, r.height()), line);
        break;
    case Kind::Line:
        p.setPen(QPen(line, lw, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to);
        break;
    default: break;
    }
}

bool drawsNothing(const Control& label)
{
    const ControlProps& c = label.props();
    return label.kind() == Kind::Label && c.transparent && c.caption.empty() && !c.border;
}

void forwardPress(QtToolkit& toolkit, Control& control, QMouseEvent* event, bool alsoClick)
{
    forwardPress(toolkit, control, event->button(), event->position().toPoint(), alsoClick);
}

void forwardPress(QtToolkit& toolkit, Control& control, Qt::MouseButton qtButton, QPoint at,
                  bool alsoClick)
{
    MouseButton button;
    if (!toMouseButton(qtButton, button) || !toolkit.acceptsEvents())
        return;
    control.mouseDown(button, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    // A click is the left button's alone; other buttons only press.
    if (alsoClick && button == MouseButton::Left && toolkit.acceptsEvents())
        control.click();
}

ButtonWidget::ButtonWidget(QtToolkit& toolkit, Control& control, QWidget* parent)
    : QPushButton(parent), m_toolkit(toolkit), m_control(control)
{
    setAutoDefault(false);
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_toolkit.acceptsEvents())
            m_control.click();
    });
}

void ButtonWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_toolkit.acceptsEvents())
        m_control.mouseMove();
    QPushButton::mouseMoveEvent(event);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: event->ignore(); break;
    default: QPushButton::keyPressEvent(event);
    }
}

LabelWidget::LabelWidget(QtToolkit& toolkit, Control& control, QWidget* parent)
    : QLabel(parent), m_toolkit(toolkit), m_control(control)
{
}

void LabelWidget::mousePressEvent(QMouseEvent* event)
{
    forwardPress(m_toolkit, m_control, event, true);
}

void LabelWidget::paintEvent(QPaintEvent* event)
{
    // A see-through label with no text and no border (the games' press
    // catchers, over their whole field) has nothing to draw: painting it
    // would cost a step of every game, under every moving object.
    if (!autoFillBackground() && text().isEmpty() && !m_control.props().border)
        return;
    QLabel::paintEvent(event);
    if (m_control.props().border)
        drawSingleBorder(this);
}

PictureWidget::PictureWidget(QtToolkit& toolkit, Control& control, QWidget* parent)
    : QFrame(parent), m_toolkit(toolkit), m_control(control)
{
}

void PictureWidget::setPicture(const Picture* picture)
{
    if (picture == m_picture)
        return;
    const QtPictureData* before = qtData(m_picture);
    const QtPictureData* after = qtData(picture);
    m_picture = picture;
    updateOpaque();
    // Frames of one animation differ in a small part (the eyelids of a
    // blink): only that part is painted again and sent to the display.
    // Drawn at its own size on an ordinary screen, the picture's pixels are
    // the window's.
    if (before && after && !m_control.props().stretch && devicePixelRatioF() <= 1) {
        if (const std::optional<QRect> changed = after->changedFrom(*before)) {
            if (!changed->isEmpty())
                update(changed->translated(contentsRect().topLeft()) & contentsRect());
            return;
        }
    }
    update();
}

void PictureWidget::resizeEvent(QResizeEvent* event)
{
    updateOpaque();
    QFrame::resizeEvent(event);
}

void PictureWidget::updateOpaque()
{
    // A picture with no transparency that fills the whole box hides what
    // lies below: Qt then paints nothing under it (a game's moving objects
    // would otherwise have the window's background filled beneath them
    // at every step).
    const QtPictureData* d = qtData(m_picture);
    const QImage* image = d ? &d->image() : nullptr;
    const bool opaque = image && !image->isNull() && !image->hasAlphaChannel() &&
                        (m_control.props().stretch || (image->width() >= contentsRect().width() &&
                                                       image->height() >= contentsRect().height()));
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (const QtPictureData* d = qtData(m_picture))
        drawPicture(p, *d, contentsRect(), m_control.props().stretch, m_stretched);
    p.end();
    if (m_control.props().border)
        drawSingleBorder(this);
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
    forwardPress(m_toolkit, m_control, event, true);
}

ShapeWidget::ShapeWidget(Control& control, QWidget* parent) : QWidget(parent), m_control(control)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setLine(QPoint from, QPoint to)
{
    if (from == m_from && to == m_to)
        return;
    m_from = from;
    m_to = to;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawShape(p, m_control, rect(), m_from, m_to);
}

ControlView::ControlView(QtToolkit& toolkit, Control& control, QWidget* parent) : m_control(control)
{
    const ControlProps& c = control.props();
    switch (control.kind()) {
    case Kind::Button: {
        auto* b = new ButtonWidget(toolkit, control, parent);
        b->setFont(toQFont(c.font));
        m_widget = b;
        break;
    }
    case Kind::Label: {
        auto* l = new LabelWidget(toolkit, control, parent);
        l->setTextFormat(Qt::PlainText);
        l->setFont(toQFont(c.font));
        // Labels wrap at word boundaries within their box, as they always
        // did; the box does not grow.
        l->setWordWrap(true);
        l->setAlignment((c.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
        setColour(l, QPalette::WindowText, c.line);
        if (!c.transparent) {
            setColour(l, QPalette::Window, c.fill);
            l->setAutoFillBackground(true);
        }
        if (c.border)
            setSingleBorder(l);
        // A framed label would otherwise indent its text by half an x,
        // pushing a large digit out of a narrow box.
        l->setIndent(0);
        if (c.textInsetPx > 0)
            l->setContentsMargins(c.textInsetPx, c.textInsetPx, c.textInsetPx, 0);
        m_widget = l;
        break;
    }
    case Kind::Picture: {
        auto* pw = new PictureWidget(toolkit, control, parent);
        if (c.border)
            setSingleBorder(pw);
        m_widget = pw;
        break;
    }
    case Kind::Bar:
    case Kind::Frame:
    case Kind::Line: m_widget = new ShapeWidget(control, parent); break;
    }
    m_widget->setObjectName(QString::fromStdString(control.name()));
    applyGeometry();
    applyCaption();
    applyPicture();
    applyStyle();
    if (!c.enabled)
        m_widget->setEnabled(false);
    m_widget->setVisible(drawnNow(m_control));
}

ControlView::~ControlView() = default;

void ControlView::apply(Prop what)
{
    switch (what) {
    case Prop::Geometry: applyGeometry(); break;
    case Prop::Caption: applyCaption(); break;
    case Prop::Visible: applyVisible(); break;
    case Prop::Enabled:
        if (m_widget->testAttribute(Qt::WA_ForceDisabled) == m_control.enabled())
            m_widget->setEnabled(m_control.enabled());
        break;
    case Prop::Picture: applyPicture(); break;
    case Prop::Style: applyStyle(); break;
    }
}

QRect ControlView::pixelRect(const Control& control)
{
    const ControlProps& c = control.props();
    const QRect far(-kFar, -kFar, 2 * kFar, 2 * kFar);
    switch (control.kind()) {
    case Kind::Line: {
        const int lw = std::max(1, c.lineWidthPx);
        const QPoint from(toPixels(c.left), toPixels(c.top));
        const QPoint to(toPixels(c.x2), toPixels(c.y2));
        return QRect(from, to).normalized().adjusted(-lw, -lw, lw, lw).intersected(far);
    }
    case Kind::Bar:
        // A bar of no height still shows its outline as a line.
        return QRect(toPixels(c.left), toPixels(c.top), std::max(0, toPixels(c.width)),
                     std::max(1, toPixels(c.height)))
            .intersected(far);
    default:
        return QRect(toPixels(c.left), toPixels(c.top), std::clamp(toPixels(c.width), 0, kFar),
                     std::clamp(toPixels(c.height), 0, kFar));
    }
}

void ControlView::applyGeometry()
{
    const QRect r = pixelRect(m_control);
    if (m_widget->geometry() != r)
        m_widget->setGeometry(r);
    if (m_control.kind() == Kind::Line) {
        const ControlProps& c = m_control.props();
        static_cast<ShapeWidget*>(m_widget)->setLine(
            QPoint(toPixels(c.left), toPixels(c.top)) - r.topLeft(),
            QPoint(toPixels(c.x2), toPixels(c.y2)) - r.topLeft());
    }
    if (m_control.kind() == Kind::Bar) {
        // A bar's visibility follows its height, and a screen reader hears
        // of its new value.
        applyVisible();
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(m_widget, m_control.height());
            QAccessible::updateAccessibility(&event);
        }
    }
    fitText();
}

namespace {

// The part of `box` (in the label's own pixels) above every sibling that
// lies in front of the label over its lower edge (a button over the foot
// of a text).
QRect roomInFront(const QLabel& label, QRect box)
{
    const QWidget* parent = label.parentWidget();
    if (!parent)
        return box;
    bool inFront = false;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w == &label)
            inFront = true;
        else if (inFront && w && !w->isWindow()) {
            const QRect over(label.mapFrom(parent, w->pos()), w->size());
            if (over.intersects(box) && over.bottom() >= box.bottom())
                box.setBottom(std::min(box.bottom(), over.top() - 1));
        }
    }
    return box;
}

} // namespace

void ControlView::fitText()
{
    auto* l = qobject_cast<QLabel*>(m_widget);
    if (!l)
        return;
    const QRect box = l->contentsRect();
    if (m_control.props().fitWrapped && l->wordWrap()) {
        const QFont fitted = fitWrapped(toQFont(m_font), l->text(), roomInFront(*l, box).size(),
                                        static_cast<int>(l->alignment()));
        if (fitted != l->font())
            l->setFont(fitted);
        return;
    }
    const int hidden = std::max(0, -(l->geometry().top() + box.top()));
    const QFont fitted = fitToBox(toQFont(m_font), l->text(), box.width(), box.height(), hidden);
    if (fitted != l->font())
        l->setFont(fitted);
}

void ControlView::applyCaption()
{
    if (m_control.caption() == m_caption)
        return;
    m_caption = m_control.caption();
    if (auto* b = qobject_cast<QPushButton*>(m_widget))
        b->setText(toDisplayText(m_caption));
    else if (auto* l = qobject_cast<QLabel*>(m_widget)) {
        const QString old = l->text();
        l->setText(toDisplayText(m_caption));
        // A named label (the age) reads its text apart from its name: a
        // screen reader hears of the new text.
        if (QAccessible::isActive() && !l->accessibleName().isEmpty()) {
            QAccessibleTextUpdateEvent event(l, 0, old, l->text());
            QAccessible::updateAccessibility(&event);
        }
    }
    fitText();
}

void ControlView::applyVisible()
{
    const bool shown = drawnNow(m_control);
    if (m_widget->isHidden() == shown)
        m_widget->setVisible(shown);
}

void ControlView::applyPicture()
{
    if (auto* pw = qobject_cast<PictureWidget*>(m_widget))
        pw->setPicture(m_control.picture());
}

void ControlView::applyStyle()
{
    const ControlProps& c = m_control.props();
    // A label's text size may change at run time (the help topics).
    const bool hasText = m_control.kind() == Kind::Button || m_control.kind() == Kind::Label;
    if (hasText && c.font != m_font) {
        m_font = c.font;
        m_widget->setFont(toQFont(m_font));
        fitText();
    }
    if (c.accessibleDescription != m_accessibleDescription) {
        m_accessibleDescription = c.accessibleDescription;
        m_widget->setAccessibleDescription(toQString(m_accessibleDescription));
    }
    if (c.accessibleName == m_accessibleName)
        return;
    m_accessibleName = c.accessibleName;
    m_widget->setAccessibleName(toQString(m_accessibleName));
}

} // namespace tk::qt
