// Fuzzes "dragon.dat": the record decoder, and the whole program started
// on the file (start-up, first run or the kept pet, the icon clock's game
// windows, a life-clock minute that saves). Every input must leave a
// program that runs by the rules and a file that reads back; anything
// else aborts, and libFuzzer keeps the input.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken rule: %s\n", what);
        std::abort();
    }
}

bool sameValues(const pet::SaveRecord& a, const pet::SaveRecord& b)
{
    return a.name == b.name && a.age == b.age && a.hunger == b.hunger && a.fatigue == b.fatigue &&
           a.health == b.health && a.happiness == b.happiness && a.flag == b.flag &&
           a.interval == b.interval;
}

// A record that reads encodes to a record that reads back the same.
void checkCodec(std::string_view bytes)
{
    auto record = pet::decode(bytes);
    if (!record)
        return;
    record->ageUnreadable = false;
    record->intervalOutOfRange = false;
    const std::string written = pet::encode(*record);
    const auto again = pet::decode(written);
    require(again.has_value(), "an encoded record does not decode");
    require(sameValues(*again, *record), "an encoded record decodes to other values");
    require(pet::encode(*again) == written, "encoding is not stable");
}

void checkStartUp(std::string_view bytes)
{
    testing_support::HeadlessApp app;
    app.writeRecord(std::string(bytes));
    app.start("Rex");
    auto& main = app.main();
    require(main.exists() && main.window().visible(), "no main window after start-up");
    const bool firstRun = !app.toolkit.inputPrompts().empty();
    require(firstRun == !pet::decode(bytes).has_value(),
            "the first run ran for a readable file or not for an unreadable one");
    const int interval = main.soundClock().interval();
    require(interval >= 1000 && interval <= 60000, "a sound interval outside 1 to 60 s");
    // The icon clock's first ticks bring the game windows.
    app.advance(100);
    require(app.program->fly.window().exists(), "no Fly window after the icon clock ticked");
    // A minute of life: it saves the pet, then applies its limits.
    app.toolkit.dispatch([&] { main.lifeClock().fire(); });
    const auto& p = app.pet();
    require(p.health >= 100 && p.happiness >= 100 && p.hunger <= 2000 && p.fatigue <= 2000,
            "needs outside their limits after a life tick");
    const auto saved = pet::decode(app.saved());
    require(saved.has_value(), "the saved file does not read back");
    require(saved->name == p.name && saved->age == p.age, "the saved file holds another pet");
    require(app.toolkit.nestedDispatches() == 0, "an event ran inside another");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkCodec(bytes);
    checkStartUp(bytes);
    return 0;
}
