/*
 * Turns the answer to the Frequency prompt into a sound interval: leadingNumber reads the number
 * at the start of the text both as a double and as its bare decimal digits, the double is
 * range-checked, and the digits are rounded to milliseconds.
 */
#include "pet/frequency_answer.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace pet {

namespace {

struct Answer {
    double seconds = 0;
    std::string digits; // whole part and fraction, without the point
    std::size_t wholeDigits = 0;
};

Answer leadingNumber(std::string_view text)
{
    Answer a;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    bool point = false;
    for (; j < text.size(); ++j) {
        const char c = text[j];
        if (c >= '0' && c <= '9') {
            a.digits += c;
            if (!point)
                ++a.wholeDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // No digits (empty text, a word, a lone point) gives 0 seconds, which the range check refuses.
    if (a.digits.empty())
        return Answer{};
    // The point is the decimal point whatever the user's locale says (the
    // C library's strtod would stop at it under a German locale).
    std::string_view number = text.substr(i, j - i);
    // from_chars takes no leading plus sign, though it takes a minus.
    if (number.front() == '+')
        number.remove_prefix(1);
    std::from_chars(number.data(), number.data() + number.size(), a.seconds);
    return a;
}

int toMilliseconds(const Answer& a)
{
    // For "2.0015" the digits "20015" become "20015000"; the first four give 2001 ms, and the rest
    // "5000" is an exact half, so the odd 2001 rounds up to 2002. For "2.0005" the even 2000
    // stays.
    const std::string d = a.digits + std::string(3, '0');
    const std::size_t msDigits = a.wholeDigits + 3;
    long ms = 0;
    for (std::size_t k = 0; k < msDigits; ++k)
        ms = ms * 10 + (d[k] - '0');
    const std::string rest = d.substr(msDigits);
    const bool nonZeroAfterFirst =
        rest.size() > 1 && rest.find_first_not_of('0', 1) != std::string::npos;
    const char first = rest.empty() ? '0' : rest[0];
    if (first > '5' || (first == '5' && (nonZeroAfterFirst || ms % 2 == 1)))
        ++ms;
    return static_cast<int>(ms);
}

} // namespace

std::optional<int> soundIntervalFromAnswer(std::string_view text)
{
    const Answer answer = leadingNumber(text);
    // The bounds are 1 and 60 whole seconds, tested on the parsed value, so a negative answer is
    // refused here.
    if (answer.seconds < kShortestSoundIntervalMs / 1000 ||
        answer.seconds > kLongestSoundIntervalMs / 1000)
        return std::nullopt;
    return toMilliseconds(answer);
}

} // namespace pet
