// The save file is 8-bit text. A name is written in the Windows-1252 code
// page whenever it can be, so the bytes are those of the classic record;
// a name with characters that code page lacks is written as UTF-8. The
// reader takes text that is valid UTF-8 as UTF-8 and anything else as
// Windows-1252, so every name a user can type reads back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pet {

// Internal text is UTF-8.
std::string toFileBytes(std::string_view utf8);
std::string fromFileBytes(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

// A record an editor saved as Unicode: a UTF-8 byte-order mark is dropped,
// and UTF-16 text after its byte-order mark becomes UTF-8. nullopt when the
// bytes start with no such mark or are no valid UTF-16.
std::optional<std::string> withoutByteOrderMark(std::string_view bytes);
// Number of characters (code points) in valid UTF-8; print zones count them.
std::size_t characterCount(std::string_view utf8);

} // namespace pet
