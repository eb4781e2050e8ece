#include "desktop/command_line.h"

#include "scalewick_config.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace desktop {

namespace {

const char* const kDescription = "A little dragon that lives on your desktop.";

const char* const kMore =
    "\n"
    "The dragon is saved in \"dragon.dat\" in the folder the program runs in;\n"
    "the menu entry and the scalewick command run it in\n"
    "${XDG_DATA_HOME:-~/.local/share}/scalewick.\n"
    "Qt's own options (-platform, -display, -style, -reverse...) are passed to Qt.\n";

const char* const kVersionText =
    "scalewick " SCALEWICK_VERSION "\n"
    "Copyright (C) 2026 the Scalewick Hatchery\n"
    "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption version{{"v", "version"}, "Show the version and exit."};
    // Given by the session manager alone, so not in the usage.
    QCommandLineOption restoreIn{"restore-in", "The restored session's folder.", "folder"};

    Parser()
    {
        restoreIn.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(restoreIn);
        parser.setApplicationDescription(kDescription);
        // Qt's options are single words after one dash (-platform), so a
        // single dash never bundles letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
    }

    bool parse(const std::vector<std::string>& args)
    {
        QStringList list;
        for (const std::string& a : args)
            list << QString::fromLocal8Bit(a.data(), static_cast<qsizetype>(a.size()));
        return parser.parse(list);
    }

    std::string helpText() const
    {
        // The parser names the program "<executable_name>" when no
        // application exists yet; the usage names the command the user
        // types.
        QString text = parser.helpText();
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        return "Usage: scalewick [options]\n" + text.toStdString() + kMore;
    }
};

CommandLine mistake(const Parser& p, const std::string& what)
{
    CommandLine result;
    result.exitCode = 2;
    result.err = "scalewick: " + what + "\n" + p.helpText();
    return result;
}

// The value after the option `name` (-name or --name, as Qt reads it), or
// "" when it is not given.
std::string qtValue(const std::vector<std::string>& args, const std::string& name)
{
    std::string value;
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "-" + name || args[i] == "--" + name)
            value = args[i + 1];
    return value;
}

// The options Qt 6 takes out of the command line, as its application and
// X11 plug-in read them ("--name" as "-name"): those followed by a value,
// and those standing alone. The list judges a command line before any
// display is sought, so a mistake is named even where there is none;
// readLeftOver judges again what Qt itself left.
bool qtOptionWithValue(const std::string& name)
{
    // clang-format off
    static const char* const kNames[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
        "qwindowtitle", "qwindowicon", "geometry", "title", "icon", "session", "style",
        "stylesheet", "display", "name", "visual"};
    // clang-format on
    for (const char* n : kNames)
        if (name == n)
            return true;
    return false;
}

bool qtFlag(const std::string& name)
{
    static const char* const kNames[] = {"reverse", "testability", "widgetcount", "nograb",
                                         "dograb",  "sync",        "qdevel",      "qdebug"};
    for (const char* n : kNames)
        if (name == n)
            return true;
    // The forms Qt reads with their value joined on (-style=fusion).
    for (const char* joined : {"style=", "stylesheet=", "session=", "qmljsdebugger="})
        if (name.rfind(joined, 0) == 0)
            return true;
    return false;
}

// The command line without the options Qt would take out of it.
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args)
{
    std::vector<std::string> rest{args.front()};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            rest.push_back(a);
            continue;
        }
        const std::string name = a.substr(a[1] == '-' ? 2 : 1);
        if (qtOptionWithValue(name) && i + 1 < args.size())
            ++i;
        else if (!qtFlag(name))
            rest.push_back(a);
    }
    return rest;
}

} // namespace

std::string usage()
{
    return Parser().helpText();
}

CommandLine readCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    if (args.size() <= 1)
        return result;

    Parser p;
    // Options the parser does not know may be Qt's; a wrong value for one
    // of ours (--help=yes) is a mistake already.
    if (!p.parse(args) && !p.parser.errorText().startsWith(QLatin1String("Unknown option")))
        return mistake(p, p.parser.errorText().toStdString());
    if (p.parser.isSet(p.help)) {
        result.exitCode = 0;
        result.out = p.helpText();
        return result;
    }
    if (p.parser.isSet(p.version)) {
        result.exitCode = 0;
        result.out = kVersionText;
        return result;
    }
    // What is neither ours nor Qt's is a mistake, named before the display
    // is sought (and before Qt says anything of its own).
    if (CommandLine left = readLeftOver(withoutQtOptions(args)); left.exitCode >= 0)
        return left;
    result.platform = qtValue(args, "platform");
    result.display = qtValue(args, "display");
    return result;
}

CommandLine readLeftOver(const std::vector<std::string>& args)
{
    if (args.size() <= 1)
        return {};
    Parser p;
    if (!p.parse(args))
        return mistake(p, p.parser.errorText().toStdString());
    if (!p.parser.positionalArguments().isEmpty())
        return mistake(p, "Unexpected argument '" +
                              p.parser.positionalArguments().first().toStdString() + "'.");
    CommandLine result;
    result.restoreIn = p.parser.value(p.restoreIn).toLocal8Bit().toStdString();
    return result;
}

} // namespace desktop
