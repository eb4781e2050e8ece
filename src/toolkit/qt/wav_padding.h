// The sound player hands the effect a copy of each WAV file with a short
// silence after the sound: the effect stops its output as soon as the last
// sample has been handed over, which would cut off the sound's final
// tenths of a second. Only files that parse as uncompressed or float PCM
// WAV are accepted; anything else counts as a file that cannot be played.
#pragma once

#include <QByteArray>

#include <optional>

namespace tk::qt {

// The file with `padMs` of silence appended to its sound, or nothing when
// it is not a playable PCM WAV file.
std::optional<QByteArray> padWav(const QByteArray& file, int padMs);

} // namespace tk::qt
