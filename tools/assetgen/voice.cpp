#include "voice.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace assetgen {
namespace {

bool run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        std::fprintf(stderr, "assetgen: cannot run %s (install espeak-ng and sox)\n", qPrintable(program));
        return false;
    }
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "assetgen: %s %s failed\n", qPrintable(program), qPrintable(args.join(' ')));
        return false;
    }
    return true;
}

} // namespace

Pcm speak(const Speech& speech)
{
    QTemporaryDir scratch;
    const QString raw = scratch.filePath("raw.wav");
    const QString shaped = scratch.filePath("shaped.wav");
    // A young female voice raised further: small, bright, friendly.
    if (!run("espeak-ng", {"-v", "en-us+f4", "-p", QString::number(speech.pitch), "-s",
                           QString::number(speech.speed), "-w", raw, speech.text}))
        return {};
    QStringList args = {"-R", "-D", "-q", raw, "-b", "16", "-c", "1", "-r", "22050", shaped};
    // Trim the silence at both ends, then the recipe's own shaping.
    args << "silence" << "1" << "0.01" << "0.5%" << "reverse" << "silence" << "1" << "0.01" << "0.5%"
         << "reverse";
    args << speech.effects;
    // Soften the synthetic buzz at the top: friendly, not harsh.
    args << "lowpass" << "4200" << "bass" << "+2";
    if (!run("sox", args))
        return {};
    return readWav(shaped);
}

} // namespace assetgen
