// Every catalogued picture loads from the embedded resources at its size;
// an unknown key gives a blank picture rather than a failure.
#include "qt_test_support.h"

#include "assets/catalogue.h"
#include "qt/qt_picture.h"
#include "toolkit/window.h"

#include <QFile>
#include <QResource>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

TEST(QtPictures, EachDrawingIsDecodedOnceOnLoadAndKeptWhileItsPicturesLive)
{
    std::vector<tk::PicturePtr> all;
    for (const assets::PictureEntry& e : assets::pictures())
        all.push_back(qt_test::toolkit().loadPicture(std::string(e.key)));
    // Decoded on loading, one copy per drawing: the catalogue's pictures
    // that name another drawing add none.
    const auto drawings =
        std::count_if(assets::pictures().begin(), assets::pictures().end(),
                      [](const assets::PictureEntry& e) { return e.sameAs.empty(); });
    EXPECT_EQ(qt_test::toolkit().pictures().decodedCount(), drawings);
    tk::PicturePtr blink4 = qt_test::toolkit().loadPicture("Form1/Blink4");
    tk::PicturePtr blink6 = qt_test::toolkit().loadPicture("Form1/Blink6");
    EXPECT_NE(blink4.get(), blink6.get());
    EXPECT_EQ(tk::qt::qtData(blink4.get())->drawing(), tk::qt::qtData(blink6.get())->drawing());
    EXPECT_EQ(tk::qt::qtData(blink4.get())->image().cacheKey(),
              tk::qt::qtData(blink6.get())->image().cacheKey());

    // A whole day of poses, drawn in turn, never decodes again: every
    // picture hands out the very copy it was loaded with.
    std::vector<qint64> keys;
    for (const tk::PicturePtr& picture : all)
        keys.push_back(tk::qt::qtData(picture.get())->image().cacheKey());
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(tk::qt::qtData(all[i].get())->image().cacheKey(), keys[i]) << all[i]->key();
    EXPECT_EQ(qt_test::toolkit().pictures().decodedCount(), drawings);

    // An icon holds what a window manager reads: each size's width and
    // height, then its pixels.
    {
        tk::PicturePtr sun = qt_test::toolkit().loadPicture("Form2/Icon");
        const std::vector<std::uint32_t>& data = tk::qt::qtData(sun.get())->iconData();
        ASSERT_EQ(data.size(), 2u + 32 * 32 + 2u + 16 * 16);
        EXPECT_EQ(data[0], 32u);
        EXPECT_EQ(data[1], 32u);
        EXPECT_EQ(data[2 + 32 * 32], 16u);
    }

    // Pictures that go (the title's frames after the title) take their
    // decoded copies with them.
    all.clear();
    blink4.reset();
    blink6.reset();
    EXPECT_EQ(qt_test::toolkit().pictures().decodedCount(), 0);
}

// In the program a window's pictures wait for the window: those of a help
// window that never opens are never decoded.
TEST(QtPictures, InTheProgramAPictureIsDecodedWhenItsWindowIsCreated)
{
    qt_test::toolkit().pictures().setDeferred(true);
    {
        tk::Window topic(qt_test::toolkit(),
                         tk::WindowSpec{"Form6", "", 3000, 3000, tk::kWhite, tk::Border::Fixed,
                                        false, false, false});
        const int before = qt_test::toolkit().pictures().decodedCount();
        const auto* controls = tk::qt::qtData(topic.store("Form6/Image3"));
        EXPECT_EQ(qt_test::toolkit().pictures().decodedCount(), before);
        topic.create();
        EXPECT_EQ(qt_test::toolkit().pictures().decodedCount(), before + 1);
        EXPECT_EQ(controls->image().size(), QSize(98, 147));
        // Loaded once its window exists, a picture is decoded at once.
        topic.store("Form6/Image2");
        EXPECT_EQ(qt_test::toolkit().pictures().decodedCount(), before + 2);
    }
    qt_test::toolkit().pictures().setDeferred(false);
}

// How many pages of [begin, end) are mapped in this process now.
int mappedPages(const uchar* begin, qint64 size)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    const int fd = ::open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0)
        return -1;
    int mapped = 0;
    const auto first = reinterpret_cast<std::uintptr_t>(begin) / page;
    const auto last = (reinterpret_cast<std::uintptr_t>(begin) + size - 1) / page;
    for (auto p = first; p <= last; ++p) {
        std::uint64_t entry = 0;
        if (::pread(fd, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) ==
                sizeof entry &&
            (entry >> 63))
            ++mapped;
    }
    ::close(fd);
    return mapped;
}

// The file bytes a picture was decoded from are given back once it is
// decoded: they would stay counted in the program's memory for good.
TEST(QtPictures, ADecodedPictureLeavesNoPageOfItsFileMapped)
{
    const QResource file(QStringLiteral(":/pictures/Form7/Image11.bmp"));
    ASSERT_NE(file.data(), nullptr);
    tk::PicturePtr logo = qt_test::toolkit().loadPicture("Form7/Image11");
    const QImage first = tk::qt::qtData(logo.get())->image().copy();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(mappedPages(file.data(), file.size()), 0);
    // Read again, the bytes are what they were.
    logo.reset();
    logo = qt_test::toolkit().loadPicture("Form7/Image11");
    EXPECT_EQ(tk::qt::qtData(logo.get())->image(), first);
    EXPECT_EQ(mappedPages(file.data(), file.size()), 0);
}

TEST(QtPictures, AFrameChangeIsKnownToTouchOnlyWhereTheTwoDrawingsDiffer)
{
    const tk::PicturePtr regular = qt_test::toolkit().loadPicture("Form1/Regular");
    const tk::PicturePtr shut = qt_test::toolkit().loadPicture("Form1/Blink5");
    const tk::PicturePtr blink4 = qt_test::toolkit().loadPicture("Form1/Blink4");
    const tk::PicturePtr blink6 = qt_test::toolkit().loadPicture("Form1/Blink6");
    const tk::PicturePtr eye = qt_test::toolkit().loadPicture("Form1/Eye1");
    const auto& open = *tk::qt::qtData(regular.get());
    const auto& closed = *tk::qt::qtData(shut.get());

    const std::optional<QRect> lids = closed.changedFrom(open);
    ASSERT_TRUE(lids.has_value());
    EXPECT_EQ(open.changedFrom(closed), lids);
    ASSERT_FALSE(lids->isEmpty());
    EXPECT_LT(lids->width() * lids->height(), open.image().width() * open.image().height() / 4)
        << "a blink changes the eyes, not the whole pet";
    // Outside the rectangle the two frames are the same, pixel for pixel.
    for (int y = 0; y < open.image().height(); ++y)
        for (int x = 0; x < open.image().width(); ++x)
            if (!lids->contains(x, y)) {
                ASSERT_EQ(open.image().pixel(x, y), closed.image().pixel(x, y)) << x << "," << y;
            }
    // One drawing under two names: nothing changes on screen.
    EXPECT_EQ(tk::qt::qtData(blink6.get())->changedFrom(*tk::qt::qtData(blink4.get())), QRect());
    // Pictures of other sizes were never compared: the whole view repaints.
    EXPECT_FALSE(tk::qt::qtData(eye.get())->changedFrom(open).has_value());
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
