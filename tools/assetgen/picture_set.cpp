/*
 * Draws every picture listed by assets::pictures() and writes it out as a BMP or ICO file, along
 * with a pictures.qrc that lists them. drawPicture chooses the drawing from the entry's key: pet
 * poses via poseFor, eggs, a table of other drawings, icons via drawIcon and title frames.
 * writePictures draws each entry without sameAs once, then builds one 256-colour palette shared by
 * all 8-bit pictures and one 16-colour palette shared by the eye icons. It then encodes each drawn
 * entry and writes one file per entry, where an entry with sameAs reuses the bytes of the entry it
 * names.
 */
#include "picture_set.h"

#include "art.h"
#include "dragon_front.h"
#include "dragon_views.h"
#include "help_pictures.h"
#include "icons.h"
#include "image_files.h"
#include "props.h"
#include "raster.h"
#include "title.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace assetgen {
namespace {

using Drawing = std::function<void(QPainter&)>;

QColor groundOf(const assets::PictureEntry& entry)
{
    return QColor(entry.background.r, entry.background.g, entry.background.b);
}

// Frame number at the end of a key: "Form1/Blink4" -> 4.
int trailingNumber(std::string_view key)
{
    // Steps back over trailing digits, so "Form1/Blink4" gives 4 and "Form1/Regular" gives 0.
    std::size_t i = key.size();
    while (i > 0 && key[i - 1] >= '0' && key[i - 1] <= '9')
        --i;
    return i == key.size() ? 0 : std::stoi(std::string(key.substr(i)));
}

bool startsWith(std::string_view key, std::string_view prefix)
{
    // substr stops at the key's end, so a key shorter than the prefix simply compares unequal.
    return key.substr(0, prefix.size()) == prefix;
}

constexpr double kPetFit = 0.92;

FrontPose poseFor(std::string_view key)
{
    const int n = trailingNumber(key);
    FrontPose pose;
    if (startsWith(key, "Form1/Blink")) {
        // Blink1 to Blink5 take these lid values in turn.
        const double lids[] = {0.22, 0.48, 0.74, 0.92, 1.0};
        pose.lid = lids[n - 1];
    } else if (startsWith(key, "Form1/Lean")) {
        // Right, held; swing across; left, held; and back the same way.
        const double gaze[] = {0.4, 1.0, 0.35, -0.35, -1.0};
        pose.gazeX = gaze[n - 1];
        // The lean is 80% of the gaze, so Lean2 has gaze 1 and lean 0.8.
        pose.lean = 0.8 * gaze[n - 1];
    } else if (startsWith(key, "Form1/Up")) {
        // Up1 to Up4 give 0.25 to 1; Nose works the same way for the snout.
        pose.up = n / 4.0;
    } else if (startsWith(key, "Form1/Nose")) {
        pose.snout = n / 4.0;
    } else if (startsWith(key, "Form1/Star")) {
        pose.eyes = EyeLook::Dizzy;
        pose.starStep = n - 1;
        pose.lean = 0.15;
    } else if (startsWith(key, "Form1/Sleep")) {
        pose.eyes = EyeLook::Sleeping;
        pose.mouth = Mouth::Smile;
        pose.teddy = true;
        // Sleep1, Sleep2 and Sleep3 give breath values of 0, 0.5 and 1.
        pose.breath = (n - 1) / 2.0;
        pose.lean = -0.35;
        pose.droop = 0.25;
    } else if (key == "Form1/Stage2") {
        pose.eyes = EyeLook::Crossed;
        pose.mouth = Mouth::Wavy;
        pose.droop = 1;
    }
    // A key that matches none of these keeps FrontPose's defaults.
    return pose;
}

Drawing drawingFor(std::string_view key)
{
    if (key == "Form1/Regular" || startsWith(key, "Form1/Blink") || startsWith(key, "Form1/Lean") ||
        startsWith(key, "Form1/Up") || startsWith(key, "Form1/Nose") ||
        startsWith(key, "Form1/Star") || startsWith(key, "Form1/Sleep") || key == "Form1/Stage2") {
        // Drawn a little smaller than the frame, about its centre, so
        // that the whole pet (wing tips spread or drooping, the horns as
        // it rears, the claws) keeps a margin inside every frame.
        const FrontPose pose = poseFor(key);
        return [pose](QPainter& p) {
            p.save();
            // The three steps scale about (108, 72), which stays fixed; the corner (0, 0) lands at
            // (8.64, 5.76).
            p.translate(108, 72);
            p.scale(kPetFit, kPetFit);
            p.translate(-108, -72);
            drawDragonFront(p, pose);
            p.restore();
        };
    }
    if (startsWith(key, "Form1/Egg")) {
        // Egg1 to Egg3 take these tilts in turn.
        const double tilts[] = {0, 9, 18};
        const double tilt = tilts[trailingNumber(key) - 1];
        return [tilt](QPainter& p) { drawEgg(p, QPointF(108, 136), tilt); };
    }
    // clang-format off
    static const std::map<std::string_view, Drawing> kOthers = {
        {"Form1/Image1", [](QPainter& p) { drawDuck(p, 81); }},
        {"Form1/Image2", [](QPainter& p) { drawLetterZ(p, 123); }},
        {"Form1/Image3", [](QPainter& p) { drawRedCross(p, 124); }},
        {"Form1/Image4", [](QPainter& p) { drawSmiley(p, 124); }},
        {"Form2/Dragon", drawDragonBack},
        {"Form2/Rock1", drawRock},
        {"Form2/Tree1", drawGrove},
        {"Form3/Dragon", drawDragonSide},
        {"Form3/Bird1", [](QPainter& p) { drawBird(p, true); }},
        {"Form3/Bird2", [](QPainter& p) { drawBird(p, false); }},
        {"Form3/Cloud1", drawCloud},
        {"Form4/Dragon", drawDragonSide},
        {"Form4/Toy", drawToyDragon},
        {"Form4/Fire1", drawFlame},
        {"Form6/Image2", drawStartingOut},
        {"Form6/Image3", drawControls},
        {"Form6/Image4", drawLegalTeddy},
    };
    // clang-format on
    const auto it = kOthers.find(key);
    // An unknown key gives an empty Drawing, and drawPicture then leaves the canvas in its ground
    // colour.
    return it == kOthers.end() ? Drawing() : it->second;
}

QImage drawIcon(std::string_view key, int size, double scale)
{
    // Icons start on a fully transparent ground.
    Canvas canvas(size, size, QColor(0, 0, 0, 0), scale);
    QPainter& p = canvas.painter();
    if (startsWith(key, "Form1/Eye")) {
        const double lids[] = {0, 0.35, 0.7, 0.9, 1.0};
        drawEyeIcon(p, lids[trailingNumber(key) - 1]);
    } else if (key == "Form5/Icon") {
        drawHelpIcon(p);
    } else {
        // Every other icon key draws the sun at the requested size.
        drawSunIcon(p, size);
    }
    return canvas.finish();
}

// The colours every 8-bit picture keeps exactly.
std::vector<QRgb> paletteKeys()
{
    // build places keys first in the given order, so this list fixes the first entries of the
    // shared palette.
    const QColor keys[] = {ink::kWhite,       ink::kFieldGreen, ink::kSkyCyan,  ink::kBirdCyan,
                           ink::kOutline,     ink::kBody,       ink::kShade,    ink::kHighlight,
                           ink::kBelly,       ink::kBellyLine,  ink::kMembrane, ink::kBone,
                           ink::kAmber,       ink::kPupil,      ink::kCheek,    ink::kTongue,
                           ink::kEgg,         ink::kEggShade,   ink::kSpot,     ink::kStar,
                           ink::kFlameOrange, ink::kFlameRed,   QColor(0, 0, 0)};
    std::vector<QRgb> out;
    for (const QColor& c : keys)
        out.push_back(c.rgb());
    return out;
}

std::vector<QRgb> iconKeys(std::string_view key)
{
    // Outline, white and pupil are always kept. The eye and help icons add body and highlight, the
    // help icon also adds its ring grey, and all other icons add the sun's colours.
    std::vector<QRgb> out = {ink::kOutline.rgb(), ink::kWhite.rgb(), ink::kPupil.rgb()};
    if (startsWith(key, "Form1/Eye") || key == "Form5/Icon")
        for (const QColor& c : {ink::kBody, ink::kHighlight})
            out.push_back(c.rgb());
    if (key == "Form5/Icon")
        out.push_back(QColor(0x9C, 0x9C, 0xA8).rgb());
    if (!startsWith(key, "Form1/Eye") && key != "Form5/Icon")
        for (const QColor& c : {ink::kStar, ink::kFlameOrange})
            out.push_back(c.rgb());
    return out;
}

} // namespace

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The parent folder is created first so that open can succeed.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure, the same as a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

std::vector<QImage> drawPicture(const assets::PictureEntry& entry, double scale)
{
    if (entry.format == assets::Format::Ico16) {
        // An ICO gets its main size at the given scale; a second, smaller image is added only when
        // scale is 1.
        std::vector<QImage> images{drawIcon(entry.key, entry.width, scale)};
        if (entry.smallSize > 0 && scale == 1)
            images.push_back(drawIcon(entry.key, entry.smallSize, 1));
        return images;
    }
    if (startsWith(entry.key, "Form7/Image"))
        return {titleFrame(trailingNumber(entry.key), scale)};
    const Drawing drawing = drawingFor(entry.key);
    Canvas canvas(entry.width, entry.height, groundOf(entry), scale);
    if (drawing)
        drawing(canvas.painter());
    return {canvas.finish()};
}

bool writePictures(const QString& folder)
{
    std::map<std::string_view, std::vector<QImage>> drawn;
    for (const assets::PictureEntry& entry : assets::pictures())
        if (entry.sameAs.empty())
            drawn[entry.key] = drawPicture(entry);

    // One palette for every 8-bit picture, so a colour never shifts from
    // one frame to the next.
    std::vector<const QImage*> eightBit;
    for (const assets::PictureEntry& entry : assets::pictures())
        if (entry.sameAs.empty() && entry.format == assets::Format::Bmp8)
            eightBit.push_back(&drawn[entry.key].front());
    const Palette shared = Palette::build(eightBit, paletteKeys(), 256);
    // The eye frames share one 16-colour palette for the same reason.
    std::vector<const QImage*> eyes;
    for (const assets::PictureEntry& entry : assets::pictures())
        if (entry.sameAs.empty() && startsWith(entry.key, "Form1/Eye"))
            eyes.push_back(&drawn[entry.key].front());
    // Built from all the eye frames with one key list, so every eye frame shares identical 16
    // entries.
    const Palette eyePalette = Palette::build(eyes, iconKeys("Form1/Eye1"), 16);

    std::map<std::string_view, QByteArray> bytes;
    for (const assets::PictureEntry& entry : assets::pictures()) {
        if (!entry.sameAs.empty())
            continue;
        const std::vector<QImage>& images = drawn[entry.key];
        switch (entry.format) {
        case assets::Format::Bmp8: bytes[entry.key] = encodeBmp8(images.front(), shared); break;
        case assets::Format::Bmp24: bytes[entry.key] = encodeBmp24(images.front()); break;
        case assets::Format::Ico16: {
            std::vector<IconImage> icons;
            for (const QImage& image : images) {
                const bool eye = startsWith(entry.key, "Form1/Eye");
                icons.push_back(
                    {image, eye ? eyePalette : Palette::build({&image}, iconKeys(entry.key), 16)});
            }
            bytes[entry.key] = encodeIco16(icons);
            break;
        }
        }
    }

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const assets::PictureEntry& entry : assets::pictures()) {
        // An entry with sameAs writes the bytes of its source; bytes.at throws if that source was
        // never encoded.
        const std::string_view source = entry.sameAs.empty() ? entry.key : entry.sameAs;
        const QString name = QString::fromStdString(assets::fileName(entry));
        // The first failed write stops the run, and pictures.qrc is then not written.
        if (!writeFile(folder + "/" + name, bytes.at(source)))
            return false;
        // Each file's alias is the same as its name.
        qrc += "  <file alias=\"" + name.toUtf8() + "\">" + name.toUtf8() + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    return writeFile(folder + "/pictures.qrc", qrc);
}

} // namespace assetgen
