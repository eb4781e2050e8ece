// 16-bit PCM WAV files: reading (mono or stereo, any rate) and writing
// (mono), with the samples as numbers from -1 to 1.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace assetgen {

struct Pcm {
    int rate = 22050;
    std::vector<double> samples; // mono, -1 .. 1
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// Empty `samples` (and a message on stderr) when the file is not a 16-bit
// PCM WAV.
Pcm readWav(const QString& path);
Pcm decodeWav(const QByteArray& bytes);
// Rounds to 16 bits, clamping at full scale.
QByteArray encodeWav(const Pcm& pcm);

} // namespace assetgen
