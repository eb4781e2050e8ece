/*
 * Converts names between the program's UTF-8 text and the save file's bytes. toFileBytes walks the
 * text with nextUtf8 and maps each character through unicodeToCp1252. fromFileBytes keeps valid
 * UTF-8 and decodes anything else byte by byte through cp1252ToUnicode. The two agree because
 * toFileBytes never emits code-page bytes that also read as UTF-8. withoutByteOrderMark turns an
 * editor's Unicode file into UTF-8 through appendUtf8.
 */
#include "pet/text_codec.h"

#include <cstdint>
#include <optional>

namespace pet {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1
// controls of the same value, so every byte decodes and encodes back.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80..0x9F are their own code point, the Latin-1 range of the code page.
char32_t cp1252ToUnicode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHigh[b - 0x80];
    return b;
}

// Characters below 0x80 and from 0xA0 to 0xFF are one byte of the same value; any other is looked
// up in the table, and nullopt means the code page has no byte for it.
std::optional<unsigned char> unicodeToCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Encodes with a lead byte that carries the length and six bits in each continuation byte: U+20AC
// gives E2 82 AC. It does not check for surrogates or values above U+10FFFF.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at i; nullopt when it is not valid.
std::optional<char32_t> nextUtf8(std::string_view s, std::size_t& i)
{
    // The caller keeps i below s.size(); i advances only when a sequence is accepted.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len;
    char32_t c;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        c = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + len > s.size())
        return std::nullopt;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 builds 0, below the two-byte minimum 0x80), values beyond
    // U+10FFFF and surrogate halves.
    constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    i += len;
    return c;
}

bool hasHighBytes(std::string_view s)
{
    for (char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return true;
    return false;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size())
        if (!nextUtf8(bytes, i))
            return false;
    return true;
}

// Counts every byte that is not a continuation byte (10xxxxxx), one per code point in valid UTF-8:
// "é" is two bytes and counts once.
std::size_t characterCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string toFileBytes(std::string_view utf8)
{
    if (!hasHighBytes(utf8))
        return std::string(utf8);
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto c = nextUtf8(utf8, i);
        if (!c)
            return std::string(utf8); // not text we made; keep the bytes
        auto b = unicodeToCp1252(*c);
        // One character the code page lacks sends the whole name out as UTF-8, never a mix of the
        // two encodings.
        if (!b)
            return std::string(utf8);
        out += static_cast<char>(*b);
    }
    // Code-page bytes that happen to form UTF-8 would read back as other
    // characters: such a name goes out as UTF-8.
    if (isValidUtf8(out))
        return std::string(utf8);
    // "Émile" leaves as the byte 0xC9 then "mile", which is not valid UTF-8, so it reads back as
    // code page.
    return out;
}

std::optional<std::string> withoutByteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    const bool little = bytes.substr(0, 2) == "\xFF\xFE";
    const bool big = bytes.substr(0, 2) == "\xFE\xFF";
    if (!little && !big)
        return std::nullopt;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little ? a | (b << 8) : (a << 8) | b);
    };
    std::string out;
    // A lone byte at the end is no character; the record ends before it.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A low surrogate with no high one before it is invalid UTF-16.
        if (c >= 0xDC00 && c <= 0xDFFF)
            return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 3 >= bytes.size())
                return std::nullopt;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            // Skips the low surrogate just used.
            i += 2;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string fromFileBytes(std::string_view bytes)
{
    // ASCII and valid UTF-8 are kept as they are; anything else decodes byte by byte, which cannot
    // fail because every byte maps to a character.
    if (!hasHighBytes(bytes) || isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    for (char ch : bytes)
        appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace pet
