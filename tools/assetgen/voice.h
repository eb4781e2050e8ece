// Spoken words: festival says them in a natural voice (the HTS voice of
// Debian's festvox-us-slt-hts), sox lifts and shapes them into the pet's
// small voice. Both are run in a scratch folder; the caller points HOME
// and XDG_RUNTIME_DIR at scratch folders too. Festival's HTS voice and
// sox (with -R, no dither) give the same samples on every run.
#pragma once

#include "wav.h"

#include <QString>
#include <QStringList>

namespace assetgen {

struct Speech {
    QString text;        // the words, as festival reads them
    double speed = 1.0;  // the voice's speaking rate (below 1 is slower)
    int lift = 600;      // cents the pet's voice lies above the speaker's
    QStringList effects; // sox effects after the lift (bends, tempo)
};

// Empty samples (and a message on stderr) when a tool is missing or fails.
Pcm speak(const Speech& speech);

} // namespace assetgen
