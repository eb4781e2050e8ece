// The synthesised sounds, one recipe each, at synth::kRate.
#pragma once

#include "synth.h"

namespace assetgen::effects {

synth::Samples hum();
synth::Samples sniff();
synth::Samples whistle();
synth::Samples rimshot(); // the joke's punchline drum
synth::Samples joke();    // the drum, and the pet snickering at it
synth::Samples fart();
synth::Samples hm();
synth::Samples laugh();
synth::Samples sneeze();
synth::Samples yawn();
synth::Samples crack();
synth::Samples snap();
synth::Samples scratch();
synth::Samples click();
synth::Samples knock();
synth::Samples snore();
synth::Samples flap();
synth::Samples gulp();
synth::Samples burp();
synth::Samples chime(); // the built-in default sound

} // namespace assetgen::effects
