// Every catalogued picture loads from the embedded resources at its size;
// an unknown key gives a blank picture rather than a failure.
#include "qt_test_support.h"

#include "assets/catalogue.h"
#include "toolkit/qt/qt_picture.h"

#include <QFile>

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(QtPictures, EveryCataloguedPictureLoadsAtItsSize)
{
    ASSERT_FALSE(assets::pictures().empty());
    for (const assets::PictureEntry& e : assets::pictures()) {
        const std::string key(e.key);
        tk::PicturePtr picture = qt_test::toolkit().loadPicture(key);
        ASSERT_EQ(picture->key(), key);
        const tk::qt::QtPictureData* data = tk::qt::qtData(picture.get());
        ASSERT_NE(data, nullptr) << key;
        EXPECT_EQ(data->image().size(), QSize(e.width, e.height)) << key;
        // An 8-bit frame stays 8-bit in memory: a quarter of full colour.
        if (e.format == assets::Format::Bmp8) {
            EXPECT_EQ(data->image().format(), QImage::Format_Indexed8) << key;
        }
        EXPECT_FALSE(data->icon().isNull()) << key;
        if (e.format == assets::Format::Ico16 && e.smallSize > 0) {
            EXPECT_EQ(data->icon().availableSizes().size(), 2) << key << " keeps both sizes";
        }
    }
    // Only the icon reader was loaded to read them: no other image format
    // plug-in (each one costs memory for the program's whole run).
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            EXPECT_TRUE(line.contains("libqico")) << line.constData();
        }
    }
}

TEST(QtPictures, TheSameDrawingIsDecodedOnceAndOnlyTheLastFewStayDecoded)
{
    std::vector<tk::PicturePtr> all;
    for (const assets::PictureEntry& e : assets::pictures())
        all.push_back(qt_test::toolkit().loadPicture(std::string(e.key)));
    // Two keys of one drawing: one decoded copy, two pictures all the same.
    tk::PicturePtr blink4 = qt_test::toolkit().loadPicture("Form1/Blink4");
    tk::PicturePtr blink6 = qt_test::toolkit().loadPicture("Form1/Blink6");
    EXPECT_NE(blink4.get(), blink6.get());
    EXPECT_EQ(tk::qt::qtData(blink4.get())->image().cacheKey(), tk::qt::qtData(blink6.get())->image().cacheKey());

    // A whole day of poses, drawn in turn: the decoded ones stay few, and
    // one dropped long ago comes back whole when drawn again.
    for (int round = 0; round < 2; ++round)
        for (const tk::PicturePtr& picture : all)
            EXPECT_FALSE(tk::qt::qtData(picture.get())->image().isNull()) << picture->key();
    EXPECT_LE(tk::qt::decodedPictureCount(), tk::qt::kDecodedPicturesKept);
    const QImage again = tk::qt::qtData(all.front().get())->image();
    EXPECT_EQ(again.size(), QSize(assets::pictures().front().width, assets::pictures().front().height));

    // Pictures that go (the title's frames after the title) take their
    // decoded copies with them.
    all.clear();
    blink4.reset();
    blink6.reset();
    EXPECT_EQ(tk::qt::decodedPictureCount(), 0);
}

TEST(QtPictures, AnUnknownKeyGivesABlankPicture)
{
    tk::PicturePtr picture = qt_test::toolkit().loadPicture("Form9/Nothing");
    const tk::qt::QtPictureData* data = tk::qt::qtData(picture.get());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->image().isNull());
    EXPECT_TRUE(data->icon().isNull());
}

} // namespace
