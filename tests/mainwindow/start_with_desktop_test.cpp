// The start with the desktop: the Options item writes and removes the
// autostart entry, which alone decides its check mark; greyed where the
// program is not installed; a folder that takes no entry is told.
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using testing_support::HeadlessApp;

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(StartWithDesktop, TheItemWritesAndRemovesTheEntryThatIsItsCheckMark)
{
    HeadlessApp app;
    auto& desktop = app.toolkit.recordedDesktop();
    desktop.launcherPath = "/opt/my games/bin/scalewick";
    desktop.configFolder = (app.folder.path() / "config").string();
    app.startSaved(30);
    auto& main = app.main();
    tk::MenuItem* item = main.optionsMenu().find("AUTO");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, "Start with the &Desktop");
    EXPECT_EQ(main.optionsMenu().items.back().name, "AUTO") << "below the other items";

    const auto entry =
        app.folder.path() / "config/autostart" / mainwindow::startWithDesktopEntryName();
    app.toolkit.choosePopup("AUTO");
    main.control("Command2").click();
    EXPECT_FALSE(item->checked) << "read before the choice";
    ASSERT_TRUE(std::filesystem::exists(entry));
    const std::string text = readFile(entry);
    EXPECT_NE(text.find("\nExec=\"/opt/my games/bin/scalewick\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nTryExec=/opt/my games/bin/scalewick\n"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("[Desktop Entry]\nType=Application\n", 0), 0u) << text;

    // Shown again, the menu reads the entry: checked; chosen, it goes.
    app.toolkit.choosePopup("AUTO");
    main.control("Command2").click();
    EXPECT_TRUE(item->checked);
    EXPECT_FALSE(std::filesystem::exists(entry));

    // Hidden by a desktop's settings, or removed by hand: unchecked.
    std::filesystem::create_directories(entry.parent_path());
    std::ofstream(entry) << "[Desktop Entry]\nHidden=true\n";
    app.toolkit.choosePopup("");
    main.control("Command2").click();
    EXPECT_FALSE(item->checked);
    EXPECT_TRUE(item->enabled);
    EXPECT_TRUE(app.toolkit.messages().empty());
}

TEST(StartWithDesktop, GreyedWhereNothingIsInstalledAndToldWhenItCannotWrite)
{
    HeadlessApp app;
    auto& desktop = app.toolkit.recordedDesktop();
    desktop.configFolder = (app.folder.path() / "config").string();
    app.startSaved(30);
    app.toolkit.choosePopup("AUTO");
    app.main().control("Command2").click();
    EXPECT_FALSE(app.main().optionsMenu().find("AUTO")->enabled);
    EXPECT_FALSE(std::filesystem::exists(app.folder.path() / "config"));

    // A configuration "folder" that is a file takes no entry.
    desktop.launcherPath = "/usr/games/scalewick";
    app.folder.write("config-file", "x");
    desktop.configFolder = (app.folder.path() / "config-file").string();
    app.toolkit.choosePopup("AUTO");
    app.main().control("Command2").click();
    ASSERT_EQ(app.toolkit.messages().size(), 1u);
    EXPECT_EQ(app.toolkit.messages()[0].rfind("Scalewick could not write \"", 0), 0u);
}

TEST(StartWithDesktop, ExecLinesQuoteWhatTheEntryRulesReserveAndDoublePercents)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/games/scalewick",         "/usr/games/scalewick"},
        {"/home/a b/bin/scalewick",      "\"/home/a b/bin/scalewick\""},
        {"/home/$x/bin/scalewick",       "\"/home/\\\\$x/bin/scalewick\""},
        {"/home/a\"b/scalewick",         "\"/home/a\\\\\"b/scalewick\""},
        {"/home/a\\b/scalewick",         "\"/home/a\\\\\\\\b/scalewick\""},
        {"/opt/100%/scalewick",          "/opt/100%%/scalewick"},
        {"/opt/a b%u/scalewick",         "\"/opt/a b%%u/scalewick\""},
        {"/opt/it's/scalewick",          "\"/opt/it's/scalewick\""},
        {"/opt/a\nb/scalewick",          "\"/opt/a\\nb/scalewick\""},
    };
    // clang-format on
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(mainwindow::execArgument(path), exec) << path;

    // Runners look for the program before undoing %%: a launcher with a %
    // is env's argument, not the program's name.
    const std::string entry = mainwindow::autostartEntry("/opt/100% a/bin/scalewick");
    EXPECT_NE(entry.find("\nExec=env \"/opt/100%% a/bin/scalewick\"\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("\nTryExec=/opt/100% a/bin/scalewick\n"), std::string::npos) << entry;
}
