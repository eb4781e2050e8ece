// A save that fails at any step, at each of the six writers, on the whole
// program: the program carries on (or ends, when the user ended it), the
// file keeps the last record that reached the disk, and the first save
// after the fault has cleared writes the pet.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

using Step = pet::SaveStore::Step;

enum class Writer { FirstRun, LifeClock, New, Exit, CloseBox, Checkpoint };

const char* writerName(Writer w)
{
    switch (w) {
    case Writer::FirstRun: return "FirstRun";
    case Writer::LifeClock: return "LifeClock";
    case Writer::New: return "New";
    case Writer::Exit: return "Exit";
    case Writer::CloseBox: return "CloseBox";
    case Writer::Checkpoint: return "Checkpoint";
    }
    return "";
}

const char* stepName(Step s)
{
    switch (s) {
    case Step::Create: return "Create";
    case Step::Write: return "Write";
    case Step::Flush: return "Flush";
    case Step::Rename: return "Rename";
    }
    return "";
}

class SaveFault : public ::testing::TestWithParam<std::tuple<Writer, Step>> {
protected:
    void failAt(Step step)
    {
        app.store.failAt = [step](Step s) { return s == step; };
    }
    testing_support::HeadlessApp app;
};

TEST_P(SaveFault, TheProgramCarriesOnAndTheNextSaveWritesThePet)
{
    const auto [writer, step] = GetParam();
    std::string before;
    if (writer == Writer::FirstRun) {
        failAt(step);
        app.start("Rex");
        EXPECT_FALSE(app.folder.exists(pet::kSaveFileName));
    } else {
        pet::SaveRecord r = pet::newPetRecord("Old", true, 5000);
        r.age = 5;
        before = pet::encode(r);
        app.writeRecord(before);
        app.start();
        failAt(step);
        switch (writer) {
        case Writer::LifeClock: app.advance(60000); break;
        case Writer::New:
            app.toolkit.answerInput("Young");
            app.main().newCommand();
            break;
        case Writer::Exit:
            app.toolkit.choosePopup("Exit");
            app.main().control("Command1").click();
            break;
        case Writer::CloseBox: app.main().window().requestClose(); break;
        case Writer::Checkpoint: app.program->saveNow(); break;
        default: break;
        }
        EXPECT_EQ(app.saved(), before);
    }
    EXPECT_TRUE(app.main().lastSaveFailed());
    EXPECT_LE(app.toolkit.messages().size(), 1u);
    // The session manager waits for a checkpoint's answer: no box holds it.
    if (writer == Writer::Checkpoint) {
        EXPECT_TRUE(app.toolkit.messages().empty());
    }

    if (writer == Writer::Exit || writer == Writer::CloseBox) {
        // The user ended the program: it ends, and the last good record
        // stays for the next start.
        EXPECT_TRUE(app.toolkit.quitRequested());
        EXPECT_TRUE(pet::decode(app.saved()));
        return;
    }
    // The pet lives on with its clocks: a minute later it has aged, and
    // with the disk back the life clock writes it.
    EXPECT_FALSE(app.toolkit.quitRequested());
    EXPECT_TRUE(app.main().window().visible());
    const double age = app.pet().age;
    app.store.failAt = nullptr;
    app.advance(60000);
    EXPECT_EQ(app.pet().age, age + 1);
    EXPECT_FALSE(app.main().lastSaveFailed());
    const auto saved = pet::decode(app.saved());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, app.pet().name);
    EXPECT_EQ(saved->age, app.pet().age);
    // Exit now saves, and the program ends.
    app.toolkit.choosePopup("Exit");
    app.main().control("Command1").click();
    EXPECT_TRUE(app.toolkit.quitRequested());
    EXPECT_EQ(pet::decode(app.saved())->age, age + 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriterAndStep, SaveFault,
    ::testing::Combine(::testing::Values(Writer::FirstRun, Writer::LifeClock, Writer::New,
                                         Writer::Exit, Writer::CloseBox, Writer::Checkpoint),
                       ::testing::Values(Step::Create, Step::Write, Step::Flush, Step::Rename)),
    [](const ::testing::TestParamInfo<std::tuple<Writer, Step>>& info) {
        return std::string(writerName(std::get<0>(info.param))) + "_" +
               stepName(std::get<1>(info.param));
    });

} // namespace
