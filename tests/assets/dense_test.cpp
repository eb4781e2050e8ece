// The double-density pictures and the application icon: each twin is the
// same drawing at twice the size (its window colour at the corners, and
// reduced to half it matches the ordinary picture), the generator makes
// the same bytes on every run, and the program embeds exactly those.
#include "assets/catalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using assets::Format;
using assets::PictureEntry;

bool runGenerator(const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(SCALEWICK_ASSETGEN, args);
    return process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the build left what its run of the generator made: the first
// run, to which each test here adds a second.
QString built(const QString& path)
{
    return QStringLiteral(SCALEWICK_GENERATED "/") + path;
}

QString twinPath(const PictureEntry& e)
{
    return ":/pictures/" + QString::fromUtf8(e.key.data(), int(e.key.size())) + "@2x.png";
}

// Each 2 x 2 block of `big` averaged, premultiplied by alpha.
QImage halved(const QImage& big)
{
    const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.width() / 2, src.height() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = src.pixel(2 * x + dx, 2 * y + dy);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
                }
            out.setPixel(
                x, y,
                qRgba((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4, (sum[3] + 2) / 4));
        }
    return out;
}

// Mean difference per channel (0 .. 255) between two images of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x) {
            const QRgb p = pa.pixel(x, y), q = pb.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return total / (4.0 * pa.width() * pa.height());
}

TEST(DensePictures, EachIsItsPictureDrawnAtTwiceTheSize)
{
    for (const PictureEntry& e : assets::pictures()) {
        const std::string key(e.key);
        const QImage twin(twinPath(e));
        ASSERT_FALSE(twin.isNull()) << key;
        ASSERT_EQ(twin.size(), QSize(2 * e.width, 2 * e.height)) << key;
        if (e.format == Format::Ico16) {
            EXPECT_EQ(qAlpha(twin.pixel(0, 0)), 0)
                << key << ": icons stay transparent at the corners";
        } else {
            const QRgb ground = qRgb(e.background.r, e.background.g, e.background.b);
            for (QPoint corner : {QPoint(0, 0), QPoint(twin.width() - 1, twin.height() - 1)})
                EXPECT_EQ(twin.pixel(corner) & 0xFFFFFF, ground & 0xFFFFFF)
                    << key << ": window colour";
        }
        // Halved, it is the ordinary picture up to the 8-bit palette and
        // the anti-aliasing at the edges (icons: up to their 16 colours and
        // hard mask); a drawing moved, scaled or painted on another ground
        // would be far off.
        const QImage own = QImage(QString::fromStdString(assets::resourcePath(e)));
        ASSERT_FALSE(own.isNull()) << key;
        const double limit = e.format == Format::Ico16 ? 8.0 : 2.0;
        EXPECT_LT(meanDifference(halved(twin), own.convertToFormat(QImage::Format_ARGB32)), limit)
            << key;
        if (!e.sameAs.empty()) {
            const PictureEntry* source = assets::findPicture(e.sameAs);
            EXPECT_EQ(readFile(twinPath(e)), readFile(twinPath(*source)))
                << key << " copies " << e.sameAs;
        }
    }
}

TEST(DensePictures, GeneratorMakesTheSameBytesOnEveryRunAsTheProgramEmbeds)
{
    QTemporaryDir second;
    ASSERT_TRUE(runGenerator({"pictures-2x", second.path()}));
    for (const PictureEntry& e : assets::pictures()) {
        const QString name = QString::fromUtf8(e.key.data(), int(e.key.size())) + "@2x.png";
        const QByteArray a = readFile(built("pictures2x/" + name));
        ASSERT_FALSE(a.isEmpty()) << name.toStdString();
        EXPECT_EQ(a, readFile(second.filePath(name)))
            << name.toStdString() << " differs between runs";
        EXPECT_EQ(a, readFile(twinPath(e))) << name.toStdString();
    }
}

// The menu's icon shows the dragon (a bare eye, the window's icon, does
// not say "dragon" among other programs): emerald scales, violet wings;
// at 16 and 24 pixels its face, with eyes and horns still to be seen.
TEST(AppIcon, TheDragonAtEveryThemeSizeTheSameOnEveryRun)
{
    QTemporaryDir second;
    ASSERT_TRUE(runGenerator({"app-icons", second.path(), "scalewick"}));
    const QImage eye =
        QImage(":/pictures/Form1/Eye1@2x.png").convertToFormat(QImage::Format_ARGB32);
    const auto near = [](QRgb p, QRgb want) {
        return std::abs(qRed(p) - qRed(want)) < 48 && std::abs(qGreen(p) - qGreen(want)) < 48 &&
               std::abs(qBlue(p) - qBlue(want)) < 48;
    };
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString name = QString("%1x%1/apps/scalewick.png").arg(size);
        const QByteArray bytes = readFile(built("icons/" + name));
        EXPECT_EQ(bytes, readFile(second.filePath(name)))
            << name.toStdString() << " differs between runs";
        const QImage icon = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size)) << name.toStdString();
        EXPECT_TRUE(icon.hasAlphaChannel()) << name.toStdString();
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0)
            << name.toStdString() << ": transparent around the pet";
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << name.toStdString();
        if (size <= 24) {
            // Too small for the whole pet: its face, whose features each
            // keep whole pixels of their own colour (a smudge keeps none).
            int body = 0, wings = 0, eyes = 0, pupils = 0, horns = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const QRgb p = icon.pixel(x, y);
                    if (qAlpha(p) < 255)
                        continue;
                    body += near(p, qRgb(0x3F, 0xAE, 0x6A));
                    wings += near(p, qRgb(0x9B, 0x6B, 0xD6));
                    eyes += near(p, qRgb(0xFF, 0xFF, 0xFF));
                    pupils += near(p, qRgb(0x1C, 0x1C, 0x28));
                    horns += near(p, qRgb(0xF2, 0xB3, 0x3D));
                }
            const int area = size * size;
            EXPECT_GT(body * 10, area) << name.toStdString() << ": emerald scales";
            EXPECT_GT(wings * 16, area) << name.toStdString() << ": violet wings";
            EXPECT_GE(eyes, 2) << name.toStdString() << ": two white eyes";
            EXPECT_GE(pupils, 2) << name.toStdString() << ": their pupils";
            EXPECT_GE(horns, 2) << name.toStdString() << ": amber horns";
            continue;
        }
        if (size < 64)
            continue;
        int opaque = 0, body = 0, wings = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = icon.pixel(x, y);
                if (qAlpha(p) < 255)
                    continue;
                ++opaque;
                body += near(p, qRgb(0x3F, 0xAE, 0x6A)) || near(p, qRgb(0x2E, 0x8A, 0x52));
                wings += near(p, qRgb(0x9B, 0x6B, 0xD6));
            }
        EXPECT_GT(body * 5, opaque) << name.toStdString() << ": a fifth of it emerald scales";
        EXPECT_GT(wings * 10, opaque) << name.toStdString() << ": a tenth of it violet wings";
        if (size == 64) {
            EXPECT_GT(meanDifference(icon, eye), 20.0) << "the eye, not the dragon";
        }
    }
}

} // namespace
