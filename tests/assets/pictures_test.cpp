// Every picture as the program embeds it (":/pictures/<key>.bmp" or
// ".ico"), read back with Qt's own readers and by its header bytes: size,
// depth, palette, mask, the window colour at the corners, and identical
// pictures byte for byte.
#include "assets/catalogue.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using assets::Format;
using assets::PictureEntry;

// Reads the whole embedded file at the entry's resource path. A file that will not open yields an
// empty array, which the callers' size or emptiness assertions then reject.
QByteArray resourceBytes(const PictureEntry& e)
{
    QFile file(QString::fromStdString(assets::resourcePath(e)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a little-endian value by shifting in the four bytes from the highest address down, so
// bytes 01 02 00 00 give 0x0201 = 513. There is no bounds check, so callers first assert that the
// array is long enough.
std::uint32_t le32(const QByteArray& b, int at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Joins the two bytes with the higher-addressed one on top, so bytes 1C 00 give 28.
std::uint16_t le16(const QByteArray& b, int at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

// These fixtures only keep the three parameterised suites apart. Each test is handed a pointer to
// one catalogue entry chosen by picturesWhere.
class Bitmap : public ::testing::TestWithParam<const PictureEntry*> {};
class Icon : public ::testing::TestWithParam<const PictureEntry*> {};
class Twin : public ::testing::TestWithParam<const PictureEntry*> {};

// Google Test allows only letters, digits and underscores in parameter names, so slashes in a key
// become underscores: "Form1/Regular" becomes "Form1_Regular".
std::string testName(const ::testing::TestParamInfo<const PictureEntry*>& info)
{
    std::string name(info.param->key);
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

TEST_P(Bitmap, HasItsSizeDepthAndWindowColour)
{
    const PictureEntry& e = *GetParam();
    const QByteArray bytes = resourceBytes(e);
    // A 14-byte file header plus a 40-byte info header makes 54 bytes. Requiring more than that
    // keeps every header read below inside the array.
    ASSERT_GT(bytes.size(), 54) << "missing resource " << assets::resourcePath(e);
    const int bits = e.format == Format::Bmp8 ? 8 : 24;
    // Each row is padded to whole 32-bit words. A 24-bit row 30 pixels wide needs 720 bits, so
    // (720 + 31) / 32 = 23 words, which is 92 bytes rather than 90.
    const int stride = ((e.width * bits + 31) / 32) * 4;
    EXPECT_TRUE(bytes.startsWith("BM"));
    // These are the standard header offsets: 18 width, 22 height, 28 bits a pixel, 30 compression,
    // and 46 colours used.
    EXPECT_EQ(le32(bytes, 18), std::uint32_t(e.width));
    EXPECT_EQ(le32(bytes, 22), std::uint32_t(e.height)); // bottom-up
    EXPECT_EQ(le16(bytes, 28), bits);
    EXPECT_EQ(le32(bytes, 30), 0u); // uncompressed
    const int palette = bits == 8 ? 256 : 0;
    if (bits == 8) {
        EXPECT_EQ(le32(bytes, 46), 256u);
    }
    // For an 8-bit picture 30 by 20, the stride is 32 bytes and the size is 54 + 4 * 256 + 32 * 20
    // = 1718.
    EXPECT_EQ(bytes.size(), 14 + 40 + 4 * palette + stride * e.height);

    // Separately from the hand parsing above, Qt's own reader must recognise the bytes as a bitmap
    // and decode them.
    QImageReader reader(QString::fromStdString(assets::resourcePath(e)));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(e.width, e.height));
    if (bits == 8) {
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(image.colorCount(), 256);
    } else {
        EXPECT_EQ(image.depth(), 32); // Qt holds 24-bit bitmaps as RGB32
        EXPECT_FALSE(image.hasAlphaChannel());
    }
    // Colours are compared by their "#rrggbb" names, so only the red, green and blue values count.
    const QColor ground(e.background.r, e.background.g, e.background.b);
    for (const QPoint corner : {QPoint(0, 0), QPoint(e.width - 1, 0), QPoint(0, e.height - 1),
                                QPoint(e.width - 1, e.height - 1)})
        EXPECT_EQ(image.pixelColor(corner).name(), ground.name())
            << "corner " << corner.x() << "," << corner.y();
}

TEST_P(Icon, IsSixteenColoursWithAMask)
{
    const PictureEntry& e = *GetParam();
    const QByteArray bytes = resourceBytes(e);
    ASSERT_GT(bytes.size(), 22) << "missing resource " << assets::resourcePath(e);
    // A nonzero smallSize means the file holds a second, smaller image after the first.
    const int count = e.smallSize > 0 ? 2 : 1;
    // The six-byte icon header is a reserved zero, the type, and then the image count. A wrong
    // count stops the test before the loop reads directory entries that are not there.
    EXPECT_EQ(le16(bytes, 0), 0);
    EXPECT_EQ(le16(bytes, 2), 1); // icon
    ASSERT_EQ(le16(bytes, 4), count);
    // The total starts with the header and one 16-byte directory entry per image; each image's
    // data size is added in the loop.
    int expectedSize = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        const int size = i == 0 ? e.width : e.smallSize;
        const int entry = 6 + 16 * i;
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[entry]), size);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[entry + 1]), size);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[entry + 2]), 16); // colours
        EXPECT_EQ(le16(bytes, entry + 6), 4);                       // bits a pixel
        // Colour rows hold 4 bits a pixel and mask rows 1 bit, both padded to 32 bits. For a
        // 32-pixel image, xorRow is 16, andRow is 4, and the data size is 40 + 64 + 20 * 32 = 744.
        // Adding 6 + 16 gives the 766 checked below.
        const int xorRow = ((size * 4 + 31) / 32) * 4, andRow = ((size + 31) / 32) * 4;
        const int blob = 40 + 16 * 4 + (xorRow + andRow) * size;
        EXPECT_EQ(le32(bytes, entry + 8), std::uint32_t(blob));
        // The entry's offset points at the image's own info header. It must be 40 bytes long, use
        // 4 bits a pixel, and have 16 colours used.
        const int at = static_cast<int>(le32(bytes, entry + 12));
        EXPECT_EQ(le32(bytes, at), 40u);
        EXPECT_EQ(le32(bytes, at + 8), std::uint32_t(2 * size)); // colour and mask
        EXPECT_EQ(le16(bytes, at + 14), 4);
        EXPECT_EQ(le32(bytes, at + 32), 16u);
        expectedSize += blob;
    }
    EXPECT_EQ(bytes.size(), expectedSize);
    if (count == 1) {
        EXPECT_EQ(bytes.size(), 766); // the classic 32 x 32, 16-colour icon
    }

    // The first read takes image 0. Later images are reached with jumpToImage before each read.
    QImageReader reader(QString::fromStdString(assets::resourcePath(e)));
    EXPECT_EQ(reader.format(), "ico");
    EXPECT_EQ(reader.imageCount(), count);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            ASSERT_TRUE(reader.jumpToImage(i));
        }
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        const int size = i == 0 ? e.width : e.smallSize;
        EXPECT_EQ(image.size(), QSize(size, size));
        // Qt takes the alpha from the icon's mask, so the corners must be masked out and the
        // centre kept.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "transparent corner";
        EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0) << "transparent corner";
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "opaque middle";
    }
}

TEST_P(Twin, CarriesTheSameBytesAsThePictureItCopies)
{
    const PictureEntry& e = *GetParam();
    const QByteArray bytes = resourceBytes(e);
    ASSERT_FALSE(bytes.isEmpty());
    // A twin's embedded bytes must match those of the entry named by its sameAs key.
    EXPECT_EQ(bytes, resourceBytes(*assets::findPicture(e.sameAs)));
}

// Collects, in catalogue order, the addresses of the entries that keep accepts. It splits the
// catalogue into the three suites when they are instantiated.
template <typename Keep> std::vector<const PictureEntry*> picturesWhere(Keep keep)
{
    std::vector<const PictureEntry*> out;
    for (const PictureEntry& e : assets::pictures())
        if (keep(e))
            out.push_back(&e);
    return out;
}

// Every format other than Ico16 counts as a bitmap. Inside the test, Bmp8 is read as 8 bits and
// any other format as 24.
INSTANTIATE_TEST_SUITE_P(Catalogue, Bitmap,
                         ::testing::ValuesIn(picturesWhere([](const PictureEntry& e) {
                             return e.format != Format::Ico16;
                         })),
                         testName);
INSTANTIATE_TEST_SUITE_P(Catalogue, Icon,
                         ::testing::ValuesIn(picturesWhere([](const PictureEntry& e) {
                             return e.format == Format::Ico16;
                         })),
                         testName);
INSTANTIATE_TEST_SUITE_P(Catalogue, Twin,
                         ::testing::ValuesIn(picturesWhere([](const PictureEntry& e) {
                             // Twins are also checked in the Bitmap or Icon suite that their
                             // format selects.
                             return !e.sameAs.empty();
                         })),
                         testName);

TEST(Pictures, FramesDrawnOnTheirOwnAllDiffer)
{
    // An animation whose frames came out alike would not move.
    std::vector<std::pair<const PictureEntry*, QByteArray>> drawn;
    // Only pictures drawn on their own are compared, since twins are meant to match the picture
    // they copy.
    for (const PictureEntry& e : assets::pictures())
        if (e.sameAs.empty())
            drawn.push_back({&e, resourceBytes(e)});
    // Every pair is compared, but only when the sizes match, because files of different sizes
    // already differ.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (drawn[i].second.size() == drawn[j].second.size()) {
                EXPECT_NE(drawn[i].second, drawn[j].second)
                    << drawn[i].first->key << " and " << drawn[j].first->key;
            }
}

TEST(Pictures, KeepTheCharacterSheetColoursExactly)
{
    // The 8-bit reduction must not shift the flat colours.
    struct Case {
        const char* key;
        std::vector<QRgb> colours;
    };
    const QRgb outline = qRgb(0x2B, 0x2B, 0x3A), body = qRgb(0x3F, 0xAE, 0x6A),
               belly = qRgb(0xF4, 0xE4, 0xB4), membrane = qRgb(0x9B, 0x6B, 0xD6),
               amber = qRgb(0xF2, 0xB3, 0x3D), pupil = qRgb(0x1C, 0x1C, 0x28);
    // clang-format off
    const Case cases[] = {
        {"Form1/Regular", {outline, body, belly, membrane, amber, pupil, qRgb(255, 255, 255)}},
        {"Form1/Blink5", {outline, body, belly, membrane}},
        {"Form1/Star2", {qRgb(0xFF, 0xD8, 0x4A), body}},
        {"Form1/Sleep1", {body, qRgb(0xA0, 0x67, 0x3A)}},
        {"Form1/Egg2", {qRgb(0xFF, 0xF4, 0xD8), qRgb(0x8A, 0x4F, 0xC2)}},
        {"Form2/Dragon", {qRgb(0, 255, 0), body, membrane}},
        {"Form3/Dragon", {qRgb(128, 255, 255), body, belly}},
        {"Form3/Bird1", {qRgb(132, 255, 255)}},
        {"Form4/Toy", {qRgb(0x8A, 0x4F, 0xC2)}},
        {"Form4/Fire1", {qRgb(0xE5, 0x3B, 0x2C), qRgb(0xF5, 0x8B, 0x1F), qRgb(0xFF, 0xE0, 0x4A)}},
        {"Form6/Image3", {qRgb(0, 128, 0), qRgb(128, 0, 0), qRgb(0, 0, 128), qRgb(128, 0, 128)}},
        {"Form7/Image21", {body, outline}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The picture is loaded straight from its resource path by key.
        const QImage image(
            QString::fromStdString(assets::resourcePath(*assets::findPicture(c.key))));
        ASSERT_FALSE(image.isNull()) << c.key;
        // Converting to RGB32 lets indexed 8-bit and 24-bit pictures be read the same way through
        // pixel(). Masking with 0xFFFFFF then drops the alpha byte.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (QRgb colour : c.colours) {
            bool found = false;
            // The scan stops at the first match, because one pixel anywhere is enough for each
            // colour.
            for (int y = 0; y < rgb.height() && !found; ++y)
                for (int x = 0; x < rgb.width() && !found; ++x)
                    found = (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
            EXPECT_TRUE(found) << c.key << " lacks " << QColor(colour).name().toStdString();
        }
    }
}

} // namespace
