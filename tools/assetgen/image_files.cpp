/*
 * Turns QImage pictures into BMP, ICO and PNG bytes in memory and leaves writing the files to
 * callers. Small helpers append little-endian integers and the fixed header blocks. encodeBmp8 and
 * encodeIco16 map pixels to entries of a Palette, while encodeBmp24 writes the colours directly.
 * BMP and ICO rows are stored bottom-up, each padded to a multiple of four bytes by rowBytes.
 * encodeIco16 encodes every image before writing the directory, because the directory needs each
 * image's byte size and offset.
 */
#include "image_files.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdint>

namespace assetgen {
namespace {

// Stores the low byte first, the order BMP and ICO headers use for integers.
void put16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Rounds a row up to whole 32-bit words. Width 5 at 24 bits is 120 bits, which becomes 4 words or
// 16 bytes; width 32 at 1 bit becomes 4 bytes.
int rowBytes(int width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// BITMAPINFOHEADER; `height` already doubled for icons.
void putInfoHeader(QByteArray& out, int width, int height, int bits, std::uint32_t imageSize,
                   int colours)
{
    // The header opens with its own size of 40 bytes, then holds width, height, one plane and the
    // bit depth.
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(bits));
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 3780); // 96 dpi in pixels a metre
    put32(out, 3780);
    // This is the number of palette entries; 0 for the 24-bit files, which have no palette.
    put32(out, static_cast<std::uint32_t>(colours));
    put32(out, 0);
}

// Each entry takes four bytes: blue, green, red, then a zero.
void putPalette(QByteArray& out, const std::vector<QRgb>& colours)
{
    for (QRgb c : colours) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
}

// Writes the 14-byte file header: signature, total size, a reserved zero and the offset of the
// pixel data.
void putFileHeader(QByteArray& out, std::uint32_t fileSize, std::uint32_t dataOffset)
{
    out.append("BM", 2);
    put32(out, fileSize);
    put32(out, 0);
    put32(out, dataOffset);
}

} // namespace

QByteArray encodeBmp8(const QImage& picture, const Palette& palette)
{
    const int w = picture.width(), h = picture.height();
    const int stride = rowBytes(w, 8);
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * h);
    // The offset is 14 + 40 + 1024 = 1078. It counts exactly 256 four-byte palette entries, so the
    // palette passed in must hold that many.
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    QByteArray out;
    putFileHeader(out, offset + imageSize, offset);
    putInfoHeader(out, w, h, 8, imageSize, 256);
    putPalette(out, palette.colours());
    const std::vector<unsigned char> indices = palette.indices(picture);
    // The indices run top row first, so rows are taken from the last one up to give the bottom-up
    // order a positive height means.
    for (int y = h - 1; y >= 0; --y) {
        out.append(
            reinterpret_cast<const char*>(indices.data() + static_cast<std::ptrdiff_t>(y) * w), w);
        // Pads each row to the stride; width 5 has stride 8, so 3 zero bytes are added.
        out.append(QByteArray(stride - w, '\0'));
    }
    return out;
}

QByteArray encodeBmp24(const QImage& picture)
{
    // Converting to RGB32 drops alpha; each pixel is then written as blue, green, red.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int stride = rowBytes(w, 24);
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * h);
    const std::uint32_t offset = 14 + 40;
    QByteArray out;
    putFileHeader(out, offset + imageSize, offset);
    putInfoHeader(out, w, h, 24, imageSize, 0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
        }
        // Width 5 has stride 16, so 1 padding byte follows its 15 colour bytes.
        out.append(QByteArray(stride - 3 * w, '\0'));
    }
    return out;
}

QByteArray encodeIco16(const std::vector<IconImage>& images)
{
    std::vector<QByteArray> blobs;
    for (const IconImage& icon : images) {
        const QImage image = icon.picture.convertToFormat(QImage::Format_ARGB32);
        const int w = image.width(), h = image.height();
        // Each image has a 4-bit colour bitmap and a 1-bit mask. Width 32 gives colour rows of 16
        // bytes and mask rows of 4.
        const int xorStride = rowBytes(w, 4), andStride = rowBytes(w, 1);
        const std::uint32_t imageSize = static_cast<std::uint32_t>((xorStride + andStride) * h);
        QByteArray blob;
        // The height is doubled because it counts the colour bitmap and the mask stacked together.
        putInfoHeader(blob, w, 2 * h, 4, imageSize, 16);
        std::vector<QRgb> colours = icon.palette.colours();
        // The palette is padded or cut to exactly the 16 entries the header announces, with black
        // as the filler.
        colours.resize(16, qRgb(0, 0, 0));
        putPalette(blob, colours);
        QByteArray mask;
        for (int y = h - 1; y >= 0; --y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            QByteArray xorRow(xorStride, '\0'), andRow(andStride, '\0');
            for (int x = 0; x < w; ++x) {
                const bool clear = qAlpha(row[x]) < 128;
                // Transparent pixels: mask bit set, colour index 0 (black),
                // which the screen's XOR leaves unchanged.
                const int index = clear ? 0 : icon.palette.nearest(row[x]);
                // Two pixels share a byte, the even x in the high nibble; x 3 lands in the low
                // nibble of byte 1.
                char& pair = xorRow[x / 2];
                pair = static_cast<char>(pair | (x % 2 == 0 ? index << 4 : index));
                if (clear)
                    andRow[x / 8] = static_cast<char>(andRow[x / 8] | (0x80 >> (x % 8)));
            }
            blob.append(xorRow);
            mask.append(andRow);
        }
        // The whole mask follows all the colour rows, and both are bottom-up.
        blob.append(mask);
        blobs.push_back(blob);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, static_cast<std::uint16_t>(images.size()));
    // The 6-byte header is followed by one 16-byte entry per image, so the first image starts at 6
    // + 16n.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i].picture;
        // A size byte of 0 stands for 256 or more.
        out.append(static_cast<char>(image.width() >= 256 ? 0 : image.width()));
        out.append(static_cast<char>(image.height() >= 256 ? 0 : image.height()));
        out.append(static_cast<char>(16)); // colours
        out.append('\0');
        put16(out, 1); // planes
        put16(out, 4); // bits a pixel
        put32(out, static_cast<std::uint32_t>(blobs[i].size()));
        put32(out, offset);
        // Each image starts right where the previous one ended.
        offset += static_cast<std::uint32_t>(blobs[i].size());
    }
    for (const QByteArray& blob : blobs)
        out.append(blob);
    return out;
}

QByteArray encodePng(const QImage& picture)
{
    QByteArray bytes;
    // The buffer writes into bytes, so the writer's output is what gets returned.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt's PNG writer reads quality 0 as the strongest compression (its
    // compression setting would store the pixels uncompressed).
    writer.setQuality(0);
    writer.write(picture);
    return bytes;
}

} // namespace assetgen
