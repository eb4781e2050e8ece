/*
 * Draws each catalogue picture at scale 2, writes it as a PNG and lists every file in a Qt
 * resource file. Entries with sameAs set are not drawn; they reuse the bytes of the entry they
 * name.
 */
#include "hidpi_pictures.h"

#include "assets/catalogue.h"
#include "image_files.h"
#include "picture_set.h"

#include <map>
#include <string_view>

namespace assetgen {

bool writePictures2x(const QString& folder)
{
    // Full colour: the double-density pictures are not reduced to the
    // shared palette, so their anti-aliased edges stay smooth.
    std::map<std::string_view, QByteArray> bytes;
    // The second loop looks sameAs up in this map, so a sameAs naming a key missing here makes
    // at() throw.
    for (const assets::PictureEntry& entry : assets::pictures())
        if (entry.sameAs.empty())
            bytes[entry.key] = encodePng(drawPicture(entry, 2).front());

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const assets::PictureEntry& entry : assets::pictures()) {
        const std::string_view source = entry.sameAs.empty() ? entry.key : entry.sameAs;
        const QString name = QString::fromUtf8(entry.key.data(), int(entry.key.size())) + "@2x.png";
        // The first failed write stops the run, leaving earlier files in place and no qrc written.
        if (!writeFile(folder + "/" + name, bytes.at(source)))
            return false;
        qrc += "  <file alias=\"" + name.toUtf8() + "\">" + name.toUtf8() + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    return writeFile(folder + "/pictures2x.qrc", qrc);
}

} // namespace assetgen
