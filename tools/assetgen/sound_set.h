// Every sound of the catalogue, made and written: the spoken words start
// from festival and are shaped with sox, the pet's other noises and the
// effects are synthesised here. Each is trimmed, faded at its ends and
// brought to one loudness (its loudest 50 ms), without clipping, as
// 16-bit mono PCM WAV.
#pragma once

#include <QString>

namespace assetgen {

// The 22 sounds into `folder`; "default.wav" and "sounds.qrc" (which
// embeds it as ":/sounds/default.wav") into `defaultFolder`.
bool writeSounds(const QString& folder, const QString& defaultFolder);
// Prints each sound's duration, peak and loudest 50 ms.
bool listSounds(const QString& folder);

} // namespace assetgen
