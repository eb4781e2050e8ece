// assetgen: makes every picture and sound of Scalewick from code.
//
//   assetgen pictures FOLDER              the pictures and pictures.qrc
//   assetgen pictures-2x FOLDER           the double-density pictures and
//                                         pictures2x.qrc
//   assetgen app-icons FOLDER NAME        the application icon, NAME.png, in
//                                         the sizes of an icon theme
//   assetgen sounds FOLDER DEFAULT_FOLDER the 22 sounds; default.wav and
//                                         sounds.qrc in DEFAULT_FOLDER
//   assetgen contact-sheet FOLDER OUT.png every picture on one labelled PNG
//   assetgen sound-list FOLDER            durations and peaks of the sounds
#include "app_icons.h"
#include "contact_sheet.h"
#include "hidpi_pictures.h"
#include "picture_set.h"
#include "sound_set.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // festival and sox (and Qt itself) keep state under HOME and
    // XDG_RUNTIME_DIR: point both at a scratch folder that goes away after.
    QTemporaryDir scratch;
    if (scratch.isValid()) {
        QDir(scratch.path()).mkpath("home");
        QDir(scratch.path()).mkpath("runtime");
        QFile::setPermissions(scratch.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", QFile::encodeName(scratch.filePath("home")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.filePath("runtime")));
    }
    // Drawing text needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.size() > 1 ? args[1] : QString();
    bool ok = false;
    if (command == "pictures" && args.size() == 3)
        ok = assetgen::writePictures(args[2]);
    else if (command == "pictures-2x" && args.size() == 3)
        ok = assetgen::writePictures2x(args[2]);
    else if (command == "app-icons" && args.size() == 4)
        ok = assetgen::writeAppIcons(args[2], args[3]);
    else if (command == "sounds" && args.size() == 4)
        ok = assetgen::writeSounds(args[2], args[3]);
    else if (command == "contact-sheet" && args.size() == 4)
        ok = assetgen::writeContactSheet(args[2], args[3]);
    else if (command == "sound-list" && args.size() == 3)
        ok = assetgen::listSounds(args[2]);
    else
        std::fprintf(
            stderr,
            "usage: assetgen pictures FOLDER | pictures-2x FOLDER | app-icons FOLDER NAME |\n"
            "       sounds FOLDER DEFAULT_FOLDER |\n"
            "       contact-sheet PICTURE_FOLDER OUT.png | sound-list SOUND_FOLDER\n");
    return ok ? 0 : 1;
}
