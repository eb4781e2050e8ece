// Spoken sounds: espeak-ng says the words in the pet's voice, sox shapes
// them (pitch, bends, trimming). Both are run in a scratch folder; the
// caller points HOME and XDG_RUNTIME_DIR at scratch folders too.
#pragma once

#include "wav.h"

#include <QString>
#include <QStringList>

namespace assetgen {

struct Speech {
    QString text;        // words, or espeak phonemes in [[ ]]
    int pitch = 70;      // espeak pitch 0..99
    int speed = 150;     // words a minute
    QStringList effects; // sox effects after the pet's voice lift
};

// Empty samples (and a message on stderr) when a tool is missing or fails.
Pcm speak(const Speech& speech);

} // namespace assetgen
