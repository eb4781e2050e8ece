// The real widget behind each kind of control, and the view that keeps it
// in step with the control: it touches one property of the widget at a
// time, and only when the value the widget shows really differs.
#pragma once

#include "toolkit/control.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

#include <memory>
#include <string>

class QPainter;

namespace tk::qt {

class QtToolkit;
class QtPictureData;

// Draws a decoded picture as it is, with no converted copy kept or made.
void drawInBands(QPainter& p, QPoint at, const QImage& image);

// A picture brought to its box's size, made once per drawing and size: a
// game moves its stretched objects at every step, and each step then
// draws without scaling again.
class StretchedPicture {
public:
    const QImage& of(const QtPictureData& d, QSize size);
    // The double twin `twin` brought to `size` device pixels, for a
    // surface of its density.
    const QPixmap& ofTwin(const QtPictureData& d, const QPixmap& twin, QSize size);

private:
    QImage m_image;
    const void* m_from = nullptr;
    QPixmap m_twin;
    const void* m_twinFrom = nullptr;
    qint64 m_twinKey = 0;
};

// What the controls draw, wherever they are drawn (a widget of their own,
// or the one surface of a game's field). `box` is where the control lies
// on the painter's device, in pixels.
// A picture, stretched to the box or at its own size from the box's top
// left corner, cut off at the box. With `keepConverted`, a picture at its
// own size that is not in the window's pixel form is kept converted in
// `cache`, so that drawing it again (a game's picture sliding at every
// step) converts no pixels; otherwise it is converted as it is drawn.
void drawPicture(QPainter& p, const QtPictureData& d, QRect box, bool stretch,
                 StretchedPicture& cache, bool keepConverted = false);
// A single one-pixel border inside `box`.
void drawSingleBorder(QPainter& p, QRect box, QColor line);
// A bar, an outline frame, or a line from `from` to `to`.
void drawShape(QPainter& p, const Control& control, QRect box, QPoint from, QPoint to);
// Whether a see-through label draws nothing at all: one with no text and
// no border (the games' press catchers over their whole field).
bool drawsNothing(const Control& label);
// Forwards a press at `at` (pixels from the control's corner) to the
// control as a mouse-down (and, for pictures and labels, a click), unless
// a box or handler is busy.
void forwardPress(QtToolkit& toolkit, Control& control, Qt::MouseButton button, QPoint at,
                  bool alsoClick);

// Forwards a mouse press on a widget to its control as a mouse-down (and,
// for pictures and labels, a click), unless a box or handler is busy.
void forwardPress(QtToolkit& toolkit, Control& control, QMouseEvent* event, bool alsoClick);

class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    ButtonWidget(QtToolkit& toolkit, Control& control, QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // Arrow keys belong to the window (the games steer with them), not to
    // moving the focus between buttons; Tab still does that.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QtToolkit& m_toolkit;
    Control& m_control;
};

class LabelWidget : public QLabel {
    Q_OBJECT
public:
    LabelWidget(QtToolkit& toolkit, Control& control, QWidget* parent);
    Control& control() const { return m_control; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QtToolkit& m_toolkit;
    Control& m_control;
};

// Paints the picture the control refers to, at its natural size (clipped
// to the box) or stretched to the box; never converts its pixels.
class PictureWidget : public QFrame {
    Q_OBJECT
public:
    PictureWidget(QtToolkit& toolkit, Control& control, QWidget* parent);
    void setPicture(const Picture* picture);
    const Picture* picture() const { return m_picture; }
    Control& control() const { return m_control; }
    QtToolkit& toolkit() const { return m_toolkit; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateOpaque();

    QtToolkit& m_toolkit;
    Control& m_control;
    const Picture* m_picture = nullptr;
    StretchedPicture m_stretched; // the picture at the box's size, when stretched
};

// Bars (filled, thin dark outline), frames (outline) and lines. They take
// no mouse presses: those go to whatever lies below.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(Control& control, QWidget* parent);
    Control& control() const { return m_control; }
    // A line's end points relative to the widget.
    void setLine(QPoint from, QPoint to);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Control& m_control;
    QPoint m_from, m_to;
};

class ControlView {
public:
    ControlView(QtToolkit& toolkit, Control& control, QWidget* parent);
    ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    QWidget* widget() const { return m_widget; }
    Control& control() const { return m_control; }
    // Brings the widget in line with the control's one property.
    void apply(Prop what);

    // Where the control's widget sits in its window, in pixels (a bar's
    // box is clipped far outside any screen; a line's box holds the line).
    static QRect pixelRect(const Control& control);

private:
    void applyGeometry();
    void applyCaption();
    void applyVisible();
    void applyPicture();
    void applyStyle();
    // A label's font, shrunk if need be so that its caption shows whole.
    void fitText();

    Control& m_control;
    QWidget* m_widget = nullptr; // owned by the parent window widget
    std::string m_caption;
    std::string m_accessibleName;
    std::string m_accessibleDescription;
    Font m_font;
};

} // namespace tk::qt
