#include "pet/save_record.h"

#include "pet/text_codec.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace pet {

namespace {

constexpr std::size_t kZone = 14;
// Longer runs of digits are no number this program wrote.
constexpr std::size_t kMaxNumberLength = 400;
// Quotes tried as the end of the name; keeps junk files cheap to reject.
constexpr int kMaxQuotes = 1024;

class LineWriter {
public:
    void field(const std::string& bytes, std::size_t columns)
    {
        if (m_columns > 0) {
            // The next field starts at the first column of the next zone;
            // text that ends exactly at a zone's end is followed at once.
            const std::size_t start = ((m_columns + kZone - 1) / kZone) * kZone;
            m_out.append(start - m_columns, ' ');
            m_columns = start;
        }
        m_out += bytes;
        m_columns += columns;
    }
    void number(const std::string& signedDigits)
    {
        const std::string text = signedDigits + " ";
        field(text, text.size());
    }
    std::string finish() { return m_out + "\r\n"; }

private:
    std::string m_out;
    std::size_t m_columns = 0;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The record's text with its long runs of blanks found once, so that
// every quote tried as the end of the name skips such a run in one step:
// reading a file takes time in proportion to its size, however it is
// made, and memory in proportion to its long runs alone.
class Text {
public:
    explicit Text(std::string_view s) : m_s(s)
    {
        findRuns(isBlank, m_blankRuns);
        findRuns(isSpace, m_spaceRuns);
    }
    std::string_view view() const { return m_s; }
    std::size_t size() const { return m_s.size(); }
    char operator[](std::size_t i) const { return m_s[i]; }
    // The first position from `pos` on that holds no blank or tab.
    std::size_t pastBlanks(std::size_t pos) const { return skip(pos, isBlank, m_blankRuns); }
    // The same, skipping line ends too.
    std::size_t pastSpaces(std::size_t pos) const { return skip(pos, isSpace, m_spaceRuns); }

private:
    // Runs at least this long are found in advance; shorter ones are
    // stepped over.
    static constexpr std::size_t kLongRun = 32;
    struct Run {
        std::size_t start, end;
    };

    void findRuns(bool (*in)(char), std::vector<Run>& runs) const
    {
        for (std::size_t i = 0; i < m_s.size();) {
            if (!in(m_s[i])) {
                ++i;
                continue;
            }
            const std::size_t start = i;
            while (i < m_s.size() && in(m_s[i]))
                ++i;
            if (i - start >= kLongRun)
                runs.push_back({start, i});
        }
    }

    std::size_t skip(std::size_t pos, bool (*in)(char), const std::vector<Run>& runs) const
    {
        for (std::size_t n = 0; n < kLongRun && pos < m_s.size() && in(m_s[pos]); ++n)
            ++pos;
        if (pos >= m_s.size() || !in(m_s[pos]))
            return pos;
        // Still inside a run after that many steps: a long one, found before.
        const auto after = std::upper_bound(
            runs.begin(), runs.end(), pos, [](std::size_t p, const Run& r) { return p < r.start; });
        return std::prev(after)->end;
    }

    std::string_view m_s;
    std::vector<Run> m_blankRuns;
    std::vector<Run> m_spaceRuns;
};

struct NumberToken {
    bool present = false; // a token was there at all
    bool number = false;  // and it was a number
    double value = 0;
};

// Reads the token at pos: blanks, tabs, CR and LF before it are skipped; it
// ends at a blank, a comma or a line end; a comma right after it is taken.
NumberToken readNumber(const Text& s, std::size_t& pos)
{
    NumberToken t;
    pos = s.pastSpaces(pos);
    if (pos >= s.size())
        return t;
    t.present = true;
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] != ' ' && s[pos] != ',' && s[pos] != '\r' && s[pos] != '\n' &&
           s[pos] != '\t' && pos - start <= kMaxNumberLength)
        ++pos;
    std::string_view tok = s.view().substr(start, pos - start);
    // skip trailing blanks and one comma
    const std::size_t p = s.pastBlanks(pos);
    if (p < s.size() && s[p] == ',')
        pos = p + 1;
    if (tok.empty() || tok.size() > kMaxNumberLength)
        return t;
    std::string_view digits = tok;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    // Plain decimal only: digits, a point, an exponent. No hex, no words.
    if (digits.empty())
        return t;
    for (char c : digits)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return t;
    double v = 0;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || !std::isfinite(v))
        return t;
    t.number = true;
    t.value = v == 0 ? 0.0 : v; // "-0" reads as 0
    return t;
}

bool toVital(double v, float& out)
{
    if (std::fabs(v) > FLT_MAX)
        return false;
    out = static_cast<float>(v);
    return true;
}

// Fields 2 to 8 from pos; `exact` tells whether nothing but blanks follows.
std::optional<SaveRecord> readNumbers(const Text& s, std::size_t pos, bool& exact)
{
    SaveRecord r;
    // A comma may separate the name from the age.
    pos = s.pastBlanks(pos);
    if (pos < s.size() && s[pos] == ',')
        ++pos;
    NumberToken t[7];
    for (auto& token : t) {
        token = readNumber(s, pos);
        if (!token.present)
            return std::nullopt;
    }
    for (int i = 1; i < 7; ++i)
        if (!t[i].number)
            return std::nullopt;
    if (t[0].number)
        r.age = t[0].value;
    else
        r.ageUnreadable = true;
    if (!toVital(t[1].value, r.hunger) || !toVital(t[2].value, r.fatigue) ||
        !toVital(t[3].value, r.health) || !toVital(t[4].value, r.happiness))
        return std::nullopt;
    r.flag = t[5].value;
    const double interval = std::nearbyint(t[6].value); // halves to even
    if (interval < INT32_MIN || interval > INT32_MAX) {
        r.intervalOutOfRange = true;
        r.interval = 0;
    } else {
        r.interval = static_cast<std::int32_t>(interval);
    }
    exact = s.pastSpaces(pos) == s.size();
    return r;
}

} // namespace

SaveRecord recordOf(const PetState& pet)
{
    SaveRecord r;
    r.name = pet.name;
    r.age = pet.age;
    r.hunger = pet.hunger;
    r.fatigue = pet.fatigue;
    r.health = pet.health;
    r.happiness = pet.happiness;
    r.flag = pet.soundEnabled ? 1 : 0;
    r.interval = pet.soundInterval;
    return r;
}

SaveRecord newPetRecord(std::string name, bool soundEnabled, std::int32_t interval)
{
    SaveRecord r;
    r.name = std::move(name);
    r.flag = soundEnabled ? 1 : 0;
    r.interval = interval;
    return r;
}

std::string encode(const SaveRecord& record)
{
    LineWriter line;
    const std::string nameBytes = toFileBytes(record.name);
    const std::size_t nameColumns =
        nameBytes == record.name ? characterCount(record.name) : nameBytes.size();
    std::string quoted(1, '"');
    quoted += nameBytes;
    quoted += '"';
    line.field(quoted, nameColumns + 2);
    line.number(signedText(record.age));
    for (float v : {record.hunger, record.fatigue, record.health, record.happiness})
        line.number(signedText(v));
    line.number(signedText(record.flag));
    line.number(signedText(static_cast<double>(record.interval)));
    return line.finish();
}

namespace {
std::optional<SaveRecord> decodeText(std::string_view s);
}

std::optional<SaveRecord> decode(std::string_view s)
{
    // A record an editor saved with a byte-order mark reads as the text it
    // holds; the next save writes the usual bytes.
    if (const auto text = withoutByteOrderMark(s))
        return decodeText(*text);
    if (s.substr(0, 2) == "\xFF\xFE" || s.substr(0, 2) == "\xFE\xFF")
        return std::nullopt; // a Unicode file that is no valid text
    return decodeText(s);
}

namespace {

std::optional<SaveRecord> decodeText(std::string_view bytes)
{
    const Text s(bytes);
    std::string_view text = bytes;
    std::size_t pos = 0;
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
    if (pos >= s.size() || s[pos] != '"')
        return std::nullopt;
    const std::size_t open = pos;
    // A record exactly as this program writes it (the whole file, one
    // record) reads back as it was written, whatever quotes its name
    // holds: there the name ends at the last quote.
    if (const std::size_t last = text.rfind('"'); last > open) {
        bool exact = false;
        auto r = readNumbers(s, last + 1, exact);
        if (r && exact && !r->ageUnreadable) {
            r->name = fromFileBytes(text.substr(open + 1, last - open - 1));
            if (encode(*r) == bytes)
                return r;
        }
    }
    // Any other text (edited by hand, a second line after the record): the
    // name ends at the next quote, and a later quote is tried only where
    // the seven numbers do not follow the one before, so that a name that
    // holds quotes still reads. An age that is no number is taken only
    // where no quote is followed by seven numbers (at a quote inside a
    // name, the rest of the name stands in the age's place), and never
    // from a later line than the first one that reads.
    std::optional<SaveRecord> firstLoose;
    std::size_t firstLooseEnd = 0;
    std::size_t firstLooseLineEnd = std::string_view::npos;
    const auto named = [&](std::optional<SaveRecord>& r, std::size_t end) {
        if (firstLoose && firstLooseLineEnd < end) {
            r = std::move(firstLoose);
            end = firstLooseEnd;
        }
        r->name = fromFileBytes(text.substr(open + 1, end - open - 1));
        return std::move(r);
    };
    int tries = 0;
    std::size_t q = text.find('"', open + 1);
    for (; q != std::string_view::npos && tries < kMaxQuotes; q = text.find('"', q + 1), ++tries) {
        bool exact = false;
        auto r = readNumbers(s, q + 1, exact);
        if (!r)
            continue;
        if (!r->ageUnreadable)
            return named(r, q);
        if (!firstLoose) {
            firstLoose = std::move(r);
            firstLooseEnd = q;
            firstLooseLineEnd = text.find_first_of("\r\n", q);
        }
    }
    // Past the quotes tried one by one (a name made of a great many), the
    // last quote of the first line ends the name if a whole record follows.
    if (q != std::string_view::npos) {
        const std::size_t last = text.rfind('"', text.find_first_of("\r\n", open));
        bool exact = false;
        auto r = last > open ? readNumbers(s, last + 1, exact) : std::nullopt;
        if (r && !r->ageUnreadable)
            return named(r, last);
    }
    if (firstLoose)
        return named(firstLoose, firstLooseEnd);
    return std::nullopt;
}

} // namespace

} // namespace pet
