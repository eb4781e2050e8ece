// The generator makes the same bytes on every run, and the program embeds
// and carries exactly what it makes. The build's own run of the generator
// (SCALEWICK_GENERATED) is the first run; each test makes a second.
#include "assets/catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Runs the generator at SCALEWICK_ASSETGEN, passing its output through to the test's own. Success
// needs a normal exit with code 0 within 240 seconds; running out of time also counts as failure.
bool runGenerator(const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(SCALEWICK_ASSETGEN, args);
    return process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Maps each readable file under the folder, at any depth, to its bytes. Keys are paths relative to
// the folder, so two output trees compare name by name. Files that will not open are left out.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the build left what its run of the generator made.
QString built(const QString& path)
{
    return QStringLiteral(SCALEWICK_GENERATED "/") + path;
}

TEST(Generator, DrawsTheSamePicturesOnEveryRunAsTheProgramEmbeds)
{
    // The second run writes into a temporary folder that is removed when the test ends.
    QTemporaryDir second;
    ASSERT_TRUE(runGenerator({"pictures", second.path()}));
    const auto a = filesUnder(built("pictures"));
    const auto b = filesUnder(second.path());
    EXPECT_EQ(b.size(), assets::pictures().size() + 1); // and pictures.qrc
    // Every file from the second run must exist with the same bytes in the build's run. After
    // that, each entry's built file must match what the program embeds.
    for (const auto& [name, bytes] : b) {
        const auto other = a.find(name);
        ASSERT_NE(other, a.end()) << name.toStdString();
        EXPECT_EQ(bytes, other->second) << name.toStdString() << " differs between runs";
    }
    for (const assets::PictureEntry& e : assets::pictures()) {
        const QString name = QString::fromStdString(assets::fileName(e));
        ASSERT_TRUE(a.count(name)) << name.toStdString();
        EXPECT_EQ(a.at(name), readFile(QString::fromStdString(assets::resourcePath(e))))
            << name.toStdString();
    }
}

TEST(Generator, MakesTheSameSoundsOnEveryRunAsLieBesideTheProgram)
{
    QTemporaryDir second;
    // The second run writes the sounds into "s" and the default sound into "d". Each sound must
    // match across both runs and match the copy beside the test program.
    ASSERT_TRUE(runGenerator({"sounds", second.filePath("s"), second.filePath("d")}));
    for (std::string_view name : assets::soundFiles()) {
        const QString file = QString::fromUtf8(name.data(), int(name.size()));
        const QByteArray a = readFile(built("sounds/" + file));
        ASSERT_FALSE(a.isEmpty()) << file.toStdString();
        EXPECT_EQ(a, readFile(second.filePath("s/" + file)))
            << file.toStdString() << " differs between runs";
        EXPECT_EQ(a, readFile(QCoreApplication::applicationDirPath() + "/" + file))
            << file.toStdString();
    }
    const QByteArray defaultSound = readFile(built("default/default.wav"));
    EXPECT_EQ(defaultSound, readFile(second.filePath("d/default.wav")))
        << "default.wav differs between runs";
    // The default sound must also match what the program embeds as a resource.
    EXPECT_EQ(defaultSound, readFile(":/sounds/default.wav"));
}

} // namespace
