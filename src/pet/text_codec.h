// The save file is 8-bit text. A name is written in the Windows-1252 code
// page whenever it can be, so the bytes are those of the classic record;
// a name with characters that code page lacks is written as UTF-8. The
// reader takes text that is valid UTF-8 as UTF-8 and anything else as
// Windows-1252, so every name a user can type reads back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace pet {

// Internal text is UTF-8.
std::string toFileBytes(std::string_view utf8);
std::string fromFileBytes(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);
// Number of characters (code points) in valid UTF-8; print zones count them.
std::size_t characterCount(std::string_view utf8);

} // namespace pet
