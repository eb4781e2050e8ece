// "dragon.dat" is replaced atomically: a kill in the middle of a save, or a
// failure at any step, leaves a record that reads.
#include "pet/save_record.h"
#include "pet/save_store.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::TempFolder;

namespace {

std::string recordNamed(const std::string& name, double age)
{
    pet::SaveRecord r;
    r.name = name;
    r.age = age;
    return pet::encode(r);
}

} // namespace

TEST(SaveStore, WritesAndReadsTheExactBytes)
{
    TempFolder folder;
    pet::SaveStore store(folder.path());
    EXPECT_FALSE(store.read());
    EXPECT_FALSE(store.readable());
    ASSERT_TRUE(store.write(recordNamed("Rex", 3)));
    EXPECT_EQ(*store.read(), recordNamed("Rex", 3));
    ASSERT_TRUE(store.write(recordNamed("Rex", 4)));
    EXPECT_EQ(*store.read(), recordNamed("Rex", 4));
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(SaveStore, AFailureAtAnyStepKeepsThePreviousRecord)
{
    using Step = pet::SaveStore::Step;
    for (Step failing : {Step::Create, Step::Write, Step::Flush, Step::Rename}) {
        TempFolder folder;
        pet::SaveStore store(folder.path());
        ASSERT_TRUE(store.write(recordNamed("Old", 7)));
        store.failAt = [failing](Step s) { return s == failing; };
        EXPECT_FALSE(store.write(recordNamed("New", 8)));
        EXPECT_EQ(*store.read(), recordNamed("Old", 7));
        int files = 0;
        for (auto& e : std::filesystem::directory_iterator(folder.path())) {
            (void)e;
            ++files;
        }
        EXPECT_EQ(files, 1);
    }
}

TEST(SaveStore, KilledWhileSavingNeverLeavesAnUnreadableFile)
{
    TempFolder folder;
    pet::SaveStore store(folder.path());
    ASSERT_TRUE(store.write(recordNamed("Start", 0)));
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pet::SaveStore mine(folder.path());
            for (int i = 0;; ++i)
                mine.write(recordNamed(std::string(static_cast<std::size_t>(i % 300), 'n'), i));
        }
        ::usleep(static_cast<useconds_t>(200 + (round * 397) % 5000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto bytes = store.read();
        ASSERT_TRUE(bytes) << round;
        ASSERT_TRUE(pet::decode(*bytes)) << round << ": " << *bytes;
    }
}

TEST(SaveStore, AFailedSaveKeepsTheProgramRunningAndTellsTheUserOnce)
{
    testing_support::HeadlessApp app;
    app.start("Rex");
    const std::string before = app.saved();
    app.store.failAt = [](pet::SaveStore::Step s) { return s == pet::SaveStore::Step::Write; };
    app.advance(180000);
    EXPECT_TRUE(app.main().lastSaveFailed());
    EXPECT_EQ(app.toolkit.messages().size(), 1u);
    EXPECT_EQ(app.pet().age, 3);
    EXPECT_EQ(app.saved(), before);
    // Once the disk takes it again, the next minute saves the pet.
    app.store.failAt = nullptr;
    app.advance(60000);
    EXPECT_FALSE(app.main().lastSaveFailed());
    EXPECT_EQ(pet::decode(app.saved())->age, 4);
}

TEST(SaveStore, AFailedSaveOnTheWayOutEndsTheProgramWithoutAMessage)
{
    testing_support::HeadlessApp app;
    app.start("Rex");
    app.store.failAt = [](pet::SaveStore::Step) { return true; };
    app.toolkit.clearMessages();
    app.main().exitCommand();
    EXPECT_TRUE(app.toolkit.quitRequested());
    EXPECT_TRUE(app.toolkit.messages().empty());
}

// A file that could not be read as a record is moved aside before the
// first save replaces it; a save that fails after that keeps trying, and
// the kept bytes stay where they are.
TEST(SaveStore, AnUnreadableFileIsMovedAsideAndTheNextSavesGoOn)
{
    using Step = pet::SaveStore::Step;
    TempFolder folder;
    folder.write("dragon.dat", "not a record");
    pet::SaveStore store(folder.path());
    store.keepBeforeReplacing();
    store.failAt = [](Step s) { return s == Step::Rename; };
    EXPECT_FALSE(store.write(recordNamed("New", 0)));
    EXPECT_EQ(folder.read("dragon.dat.unreadable"), "not a record");
    store.failAt = nullptr;
    ASSERT_TRUE(store.write(recordNamed("New", 0)));
    EXPECT_EQ(*store.read(), recordNamed("New", 0));
    EXPECT_EQ(folder.read("dragon.dat.unreadable"), "not a record");
    EXPECT_FALSE(folder.exists("dragon.dat.unreadable.2"));
}

// A file this user can write but not read may hold a pet: it is never
// replaced, since its bytes could not be looked at.
TEST(SaveStore, AFileThatCannotBeReadIsNeverReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    folder.write("dragon.dat", recordNamed("Rex", 9));
    const auto file = folder.path() / "dragon.dat";
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    pet::SaveStore store(folder.path());
    EXPECT_FALSE(store.read());
    store.keepBeforeReplacing();
    EXPECT_FALSE(store.write(recordNamed("New", 0)));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    EXPECT_EQ(*store.read(), recordNamed("Rex", 9));
    EXPECT_FALSE(folder.exists("dragon.dat.unreadable"));
}
