#include "voice.h"

#include <QFile>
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
        std::fprintf(stderr,
                     "assetgen: cannot run %s (install festival, festvox-us-slt-hts and sox)\n",
                     qPrintable(program));
        return false;
    }
    process.waitForFinished(120000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "assetgen: %s %s failed\n", qPrintable(program),
                     qPrintable(args.join(' ')));
        return false;
    }
    return true;
}

// Festival's setup: the HTS voice by name (never whatever default happens
// to be installed), "ow" as the cry of pain rather than "owe", and the
// speaking rate.
QString festivalSetup(double speed)
{
    return QStringLiteral("(begin (voice_cmu_us_slt_arctic_hts)"
                          " (lex.add.entry (quote (\"ow\" nil (((aw) 1)))))"
                          " (set! hts_engine_params (append hts_engine_params"
                          " (list (list \"-r\" %1)))))")
        .arg(speed, 0, 'f', 2);
}

} // namespace

Pcm speak(const Speech& speech)
{
    QTemporaryDir scratch;
    const QString text = scratch.filePath("words.txt");
    const QString raw = scratch.filePath("raw.wav");
    const QString shaped = scratch.filePath("shaped.wav");
    {
        QFile file(text);
        if (!file.open(QIODevice::WriteOnly) || file.write(speech.text.toUtf8() + "\n") < 0)
            return {};
    }
    if (!run("text2wave", {"-eval", festivalSetup(speech.speed), "-o", raw, text}))
        return {};
    QStringList args = {"-R", "-D", "-q", raw, "-b", "16", "-c", "1", shaped};
    // Trim the silence at both ends.
    args << "silence"
         << "1"
         << "0.01"
         << "0.3%"
         << "reverse"
         << "silence"
         << "1"
         << "0.01"
         << "0.3%"
         << "reverse";
    // The pet's voice: the speaker's raised, throat and all, so it sounds
    // small; no chest below 150 Hz; then the word's own shaping.
    args << "pitch" << QString::number(speech.lift) << "highpass"
         << "150";
    args << speech.effects;
    args << "rate"
         << "-v"
         << "22050";
    if (!run("sox", args))
        return {};
    return readWav(shaped);
}

} // namespace assetgen
