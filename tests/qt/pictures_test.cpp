// Every catalogued picture loads from the embedded resources at its size;
// an unknown key gives a blank picture rather than a failure.
#include "qt_test_support.h"

#include "assets/catalogue.h"
#include "toolkit/qt/qt_picture.h"

#include <QFile>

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

TEST(QtPictures, AnUnknownKeyGivesABlankPicture)
{
    tk::PicturePtr picture = qt_test::toolkit().loadPicture("Form9/Nothing");
    const tk::qt::QtPictureData* data = tk::qt::qtData(picture.get());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->image().isNull());
    EXPECT_TRUE(data->icon().isNull());
}

} // namespace
