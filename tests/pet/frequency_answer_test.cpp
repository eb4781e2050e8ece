// The Frequency prompt's answer read as the sound clock's interval: the
// number at its start, the 1 to 60 second range, and the rounding of
// fractions of a millisecond from the digits themselves.
#include "pet/frequency_answer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(FrequencyAnswer, IntervalsFromAnswers)
{
    struct Case {
        const char* answer;
        std::optional<int> intervalMs; // none: "Invalid Number"
    };
    const Case cases[] = {
        // the range's ends, and just past them
        {"1", 1000},
        {"60", 60000},
        {"0.9999", std::nullopt},
        {"60.0001", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"+5", 5000},
        // the number at the start counts; anything else reads as 0
        {"  12", 12000},
        {"12 seconds", 12000},
        {"7x", 7000},
        {"1.5.5", 1500},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"\t5", std::nullopt},
        // fractions of a millisecond: a half goes to the even neighbour
        {"2.5", 2500},
        {"2.0005", 2000},
        {"1.0015", 1002},
        {"1.00151", 1002},
        {"1.0005001", 1001},
        {"59.9996", 60000},
        {"1.", 1000},
        {".5e3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pet::soundIntervalFromAnswer(c.answer), c.intervalMs) << '"' << c.answer << '"';
}

} // namespace
