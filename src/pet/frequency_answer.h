// The answer to the Frequency prompt ("How many seconds would you like
// between sounds? (1-60)") read as the sound clock's new interval.
#pragma once

#include <optional>
#include <string_view>

namespace pet {

// The sound clock's interval: a new pet's, and the range that the
// Frequency command offers (1 to 60 seconds), which a saved interval must
// keep as well.
inline constexpr int kDefaultSoundIntervalMs = 5000;
inline constexpr int kShortestSoundIntervalMs = 1000;
inline constexpr int kLongestSoundIntervalMs = 60000;

// The interval in milliseconds that an answer asks for, or none when it is
// out of the range (the user is told "Invalid Number"). The number at the
// start of the answer counts: blanks, then an optional sign, digits and a
// fraction with a point whatever the locale; anything else counts as 0.
// The seconds go to milliseconds from the decimal digits themselves, a half
// to the even neighbour ("2.0005" gives 2000).
std::optional<int> soundIntervalFromAnswer(std::string_view answer);

} // namespace pet
