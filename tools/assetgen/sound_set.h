// Every sound of the catalogue, made and written: voices start from
// espeak-ng and are shaped with sox, effects are synthesised here. Each is
// trimmed, faded at its ends and normalised to the same peak, without
// clipping, as 16-bit mono PCM WAV.
#pragma once

#include <QString>

namespace assetgen {

// The 22 sounds into `folder`; "default.wav" and "sounds.qrc" (which
// embeds it as ":/sounds/default.wav") into `defaultFolder`.
bool writeSounds(const QString& folder, const QString& defaultFolder);
// Prints each sound's duration and peak.
bool listSounds(const QString& folder);

} // namespace assetgen
