// How the Qt backend draws boxes and lettering: a single-line border is one
// dark line on all four sides, and a heading in a stand-in face shows
// every glyph whole in its box.
#include "qt_test_support.h"

#include "qt/qt_text.h"
#include "toolkit/window.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool dark(QRgb c)
{
    return qRed(c) < 96 && qGreen(c) < 96 && qBlue(c) < 96;
}

class BorderedControls : public ::testing::TestWithParam<int> {
protected:
    BorderedControls()
    {
        tk::WindowSpec s;
        s.name = "Form8";
        s.caption = "Borders";
        s.clientWidth = 6000;
        s.clientHeight = 3000;
        s.background = tk::kWhite;
        window = std::make_unique<tk::Window>(qt_test::toolkit(), s);
        tk::ControlProps picture;
        picture.left = 150;
        picture.top = 150;
        picture.width = 3270; // the pet view: 216 x 144 inside its line
        picture.height = 2190;
        picture.border = true;
        picture.picture = window->store("Form1/Regular");
        window->add("Dragon", tk::Kind::Picture, picture);
        tk::ControlProps label;
        label.left = 3600;
        label.top = 150;
        label.width = 1200;
        label.height = 495;
        label.border = true;
        label.fill = tk::kWhite;
        label.caption = "12";
        label.font = tk::Font{"MS Sans Serif", 18, false};
        window->add("Life", tk::Kind::Label, label);
        window->show();
        qt_test::waitUntil([&] { return tk::qt::QtToolkit::widgetOf(*window)->isVisible(); });
    }

    QImage painted(const char* control)
    {
        const int ratio = GetParam();
        QWidget* w = tk::qt::QtToolkit::widgetOf(window->control(control));
        QImage out(w->size() * ratio, QImage::Format_RGB32);
        out.setDevicePixelRatio(ratio);
        out.fill(Qt::white);
        w->render(&out);
        out.setDevicePixelRatio(1);
        return out;
    }

    std::unique_ptr<tk::Window> window;
};

TEST_P(BorderedControls, ShowOneDarkLineOnAllFourSides)
{
    // A sunken panel's light right and bottom edges vanish on white.
    for (const char* name : {"Dragon", "Life"}) {
        const QImage image = painted(name);
        const int w = image.width(), h = image.height();
        int light = 0;
        for (int x = 0; x < w; ++x)
            light += !dark(image.pixel(x, 0)) + !dark(image.pixel(x, h - 1));
        for (int y = 0; y < h; ++y)
            light += !dark(image.pixel(0, y)) + !dark(image.pixel(w - 1, y));
        EXPECT_EQ(light, 0) << name << " at " << GetParam() << "x";
        // One line, not a double one: the pet view's picture has a white
        // ground just inside it.
        if (std::string_view(name) == "Dragon") {
            EXPECT_FALSE(dark(image.pixel(w / 2, h - 1 - GetParam()))) << GetParam() << "x";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AtBothDensities, BorderedControls, ::testing::Values(1, 2));

// Rows of ink of `text` drawn top-aligned at `y` in `font` on a tall sheet.
std::pair<int, int> inkRows(const QFont& font, const QString& text, int width, int y)
{
    QImage sheet(width, 200, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y, width, 200 - y), Qt::AlignTop | Qt::AlignHCenter, text);
    }
    int first = -1, last = -1;
    for (int row = 0; row < sheet.height(); ++row)
        for (int x = 0; x < width; ++x)
            if (qGray(sheet.pixel(x, row)) < 224) {
                if (first < 0)
                    first = row;
                last = row;
                break;
            }
    return {first, last};
}

TEST(QtText, HeadingsShowEveryGlyphWholeInTheirBoxes)
{
    struct Case {
        const char* text;
        tk::Font font;
        int width, height, hiddenTop;
    };
    // clang-format off
    const Case cases[] = {
        {"Help", {"Scruff LET", 21.75, true}, 185, 33, 0},           // the help menu's heading
        {"Help Topic", {"MS Sans Serif", 13.5, false}, 361, 33, 3},  // the topic window's, 3 px above
        {"Starting Out", {"MS Sans Serif", 13.5, false}, 361, 33, 3},
        {"Introduction", {"MS Sans Serif", 13.5, false}, 361, 33, 3},
        {"150", {"MS Sans Serif", 18, false}, 78, 31, 0},            // the age box
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QFont asked = tk::qt::toQFont(c.font);
        const QFont fitted = tk::qt::fitToBox(asked, c.text, c.width, c.height, c.hiddenTop);
        EXPECT_NEAR(fitted.pixelSize(), asked.pixelSize(), asked.pixelSize() / 4)
            << "far from the size asked";
        const int top = 50; // the box's top on the sheet
        const auto [first, last] = inkRows(fitted, c.text, c.width, top);
        EXPECT_GE(first, top + c.hiddenTop);
        EXPECT_LT(last, top + c.height);
    }
    // Body text that wraps keeps its size.
    const QFont body = tk::qt::toQFont({"MS Sans Serif", 12, false});
    EXPECT_EQ(tk::qt::fitToBox(body, QString(80, QLatin1Char('x')), 100, 10, 0), body);
}

} // namespace
