/*
 * Reads the program's arguments with a Qt parser that knows the help and version options plus Qt's
 * own options, which are hidden from the help. The result either ends the program at once, with
 * text for standard output or standard error, or lets it start with the platform and display
 * values. usage() builds the same parser only to print its help.
 */
#include "toolkit/qt/command_line.h"

#include "scalewick_config.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace tk::qt {

namespace {

// The options QApplication takes out of the command line itself; the
// parser only has to know them so as not to refuse them.
struct QtOption {
    const char* name;
    bool takesValue;
};
// clang-format off
constexpr QtOption kQtOptions[] = {
    {"platform", true},    {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},      {"qwindowgeometry", true},    {"geometry", true},
    {"qwindowtitle", true}, {"title", true},             {"qwindowicon", true},
    {"icon", true},        {"session", true},            {"reverse", false},
    {"testability", false}, {"display", true},           {"name", true},
    {"visual", true},      {"style", true},              {"stylesheet", true},
    {"widgetcount", false}, {"qmljsdebugger", true},
};
// clang-format on

const char* const kDescription = "A little dragon that lives on your desktop.";

// Appended after the parser's option list in every help text, including the one shown after a
// mistake.
const char* const kMore =
    "\n"
    "The dragon is saved in \"dragon.dat\" in the folder the program runs in;\n"
    "the menu entry and the scalewick command run it in\n"
    "${XDG_DATA_HOME:-~/.local/share}/scalewick.\n"
    "Qt's own options (-platform, -display, -style, -reverse...) are passed to Qt.\n";

// Printed as is by --version; the version string is pasted in at compile time from
// scalewick_config.h.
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

    Parser()
    {
        parser.setApplicationDescription(kDescription);
        // Qt's options are single words after one dash (-platform), so a
        // single dash never bundles letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        for (const QtOption& q : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(q.name));
            // A value name makes the parser take the next word as that option's value; without one
            // the option is a bare flag.
            if (q.takesValue)
                option.setValueName(QStringLiteral("value"));
            // So --help lists only -h and -v.
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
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

} // namespace

std::string usage()
{
    return Parser().helpText();
}

CommandLine readCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    // Only the program name, or nothing at all: start with every field at its default, without
    // building a parser.
    if (args.size() <= 1)
        return result;

    Parser p;
    QStringList list;
    // args[0] goes in too, because QCommandLineParser::parse treats the list's first entry as the
    // program name and skips it.
    for (const std::string& a : args)
        list << QString::fromLocal8Bit(a.data(), static_cast<qsizetype>(a.size()));

    std::string mistake;
    // A parse error, such as an unknown option or a missing value, wins over a stray positional
    // word; only the first stray word is named.
    if (!p.parser.parse(list))
        mistake = p.parser.errorText().toStdString();
    else if (!p.parser.positionalArguments().isEmpty())
        mistake =
            "Unexpected argument '" + p.parser.positionalArguments().first().toStdString() + "'.";
    // Standard error gets the message, a newline, then the full usage.
    if (!mistake.empty()) {
        result.exitCode = 2;
        result.err = "scalewick: " + mistake + "\n" + p.helpText();
        return result;
    }
    // Help is checked before version, so giving both prints only the help.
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
    // An option that was not given reads as an empty string here.
    result.platform = p.parser.value(QStringLiteral("platform")).toStdString();
    result.display = p.parser.value(QStringLiteral("display")).toStdString();
    return result;
}

} // namespace tk::qt
