// Pictures on a dense screen: every picture has its double twin, the same
// size in the window; a picture control draws the twin pixel for pixel on a
// surface of twice the density, the twin smoothly reduced at 1.5, and the
// picture itself on an ordinary one.
#include "qt_test_support.h"

#include "assets/catalogue.h"
#include "qt/qt_picture.h"
#include "toolkit/window.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(QtDensePictures, EveryPictureHasADoubleTwinOfTheSameSizeInTheWindow)
{
    for (const assets::PictureEntry& e : assets::pictures()) {
        const std::string key(e.key);
        tk::PicturePtr picture = qt_test::toolkit().loadPicture(key);
        const tk::qt::QtPictureData* data = tk::qt::qtData(picture.get());
        ASSERT_NE(data, nullptr) << key;
        // An ordinary screen draws the picture itself, not a twin.
        EXPECT_TRUE(data->pixmapFor(1).isNull()) << key;
        const QPixmap& dense = data->pixmapFor(2);
        EXPECT_EQ(dense.devicePixelRatio(), 2) << key;
        EXPECT_EQ(dense.size(), QSize(2 * e.width, 2 * e.height)) << key;
        EXPECT_EQ(dense.deviceIndependentSize().toSize(), QSize(e.width, e.height)) << key;
        // Decoded once: the same twin on every paint.
        EXPECT_EQ(data->pixmapFor(2).cacheKey(), dense.cacheKey()) << key;
    }
    // A picture with no twin draws itself everywhere.
    tk::PicturePtr blank = qt_test::toolkit().loadPicture("Form9/Nothing");
    EXPECT_TRUE(tk::qt::qtData(blank.get())->pixmapFor(2).isNull());
}

// A widget painted on a surface of `ratio`, in that surface's pixels.
QImage paintedAt(QWidget* w, qreal ratio)
{
    QImage out((QSizeF(w->size()) * ratio).toSize(), QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::black);
    w->render(&out);
    out.setDevicePixelRatio(1);
    return out;
}

class DenseWindow : public ::testing::TestWithParam<bool> {
protected:
    DenseWindow()
    {
        tk::WindowSpec s;
        s.name = "Form8";
        s.caption = "Dense";
        s.clientWidth = 3600;
        s.clientHeight = 2400;
        window = std::make_unique<tk::Window>(qt_test::toolkit(), s);
        tk::ControlProps p;
        p.width = 3240; // 216 x 144 pixels: the picture at its size
        p.height = 2160;
        p.stretch = GetParam();
        p.picture = window->store("Form1/Regular");
        window->add("Image1", tk::Kind::Picture, p);
        window->show();
        qt_test::waitUntil([&] { return tk::qt::QtToolkit::widgetOf(*window)->isVisible(); });
    }

    // The picture control painted on a surface of `ratio`.
    QImage paintedAt(qreal ratio)
    {
        return ::paintedAt(tk::qt::QtToolkit::widgetOf(window->control("Image1")), ratio);
    }

    std::unique_ptr<tk::Window> window;
};

TEST_P(DenseWindow, DrawsTheTwinPixelForPixelOnADenseSurface)
{
    const QImage twin =
        QImage(":/pictures/Form1/Regular@2x.png").convertToFormat(QImage::Format_RGB32);
    const QImage own = QImage(":/pictures/Form1/Regular.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(twin.size(), QSize(432, 288));
    EXPECT_EQ(paintedAt(2), twin);
    EXPECT_EQ(paintedAt(1), own);
}

// At a density of 1.5 the twin is brought down to the screen's pixels
// smoothly, once: every painted pixel is the smooth reduction's, where
// drawing the twin as it is would drop every fourth row and column.
TEST_P(DenseWindow, DrawsTheTwinSmoothlyReducedAtOneAndAHalf)
{
    const QImage twin = QImage(":/pictures/Form1/Regular@2x.png");
    const QImage smooth = twin.scaled(324, 216, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QImage painted = paintedAt(1.5);
    ASSERT_EQ(painted.size(), QSize(324, 216));
    EXPECT_EQ(painted, smooth);
    const QImage jagged = twin.scaled(324, 216).convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(painted, jagged);
    // The reduction is made once and kept for later paints.
    const tk::qt::QtPictureData* data = tk::qt::qtData(window->control("Image1").picture());
    EXPECT_EQ(data->pixmapFor(1.5).cacheKey(), data->pixmapFor(1.5).cacheKey());
    EXPECT_EQ(data->pixmapFor(1.5).devicePixelRatio(), 1.5);
}

// A picture squeezed into a smaller box (the games' pet and obstacles) is
// reduced smoothly at every density, whole or fractional: at twice the
// density its twin is not thinned out pixel by pixel into stair-steps.
TEST(QtDensePictures, APictureSqueezedIntoItsBoxIsReducedSmoothlyAtEveryDensity)
{
    tk::WindowSpec s;
    s.name = "Form8";
    s.caption = "Squeezed";
    s.clientWidth = 3600;
    s.clientHeight = 2400;
    tk::Window window(qt_test::toolkit(), s);
    tk::ControlProps p;
    p.width = 1620; // 108 x 72 pixels: half the picture's size
    p.height = 1080;
    p.stretch = true;
    p.picture = window.store("Form1/Regular");
    window.add("Image1", tk::Kind::Picture, p);
    window.show();
    QWidget* w = tk::qt::QtToolkit::widgetOf(window.control("Image1"));
    ASSERT_TRUE(qt_test::waitUntil([&] { return w->isVisible(); }));
    const auto paintedAt = [w](qreal ratio) { return ::paintedAt(w, ratio); };
    // The picture and its twin as the program holds them.
    const tk::qt::QtPictureData* data = tk::qt::qtData(window.control("Image1").picture());
    const QImage own = data->image().convertToFormat(QImage::Format_RGB32);
    const QImage twin = data->pixmapFor(2).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(paintedAt(1), own.scaled(108, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QImage dense = paintedAt(2);
    ASSERT_EQ(dense.size(), QSize(216, 144));
    EXPECT_EQ(dense, twin.scaled(216, 144, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_NE(dense, twin.scaled(216, 144));
}

INSTANTIATE_TEST_SUITE_P(NaturalAndStretched, DenseWindow, ::testing::Bool());

} // namespace
