#include "pet/save_record.h"

#include "pet/text_codec.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// The record's text with its runs of blanks measured once, so that every
// quote tried as the end of the name skips a run in one step: reading a
// file takes time in proportion to its size, however it is made.
class Text {
public:
    // `s` is at most a record's greatest size (far below 4 GB).
    explicit Text(std::string_view s)
        : m_s(s), m_pastBlanks(s.size() + 1), m_pastSpaces(s.size() + 1)
    {
        m_pastBlanks[s.size()] = m_pastSpaces[s.size()] = static_cast<std::uint32_t>(s.size());
        for (std::size_t i = s.size(); i-- > 0;) {
            m_pastBlanks[i] = isBlank(s[i]) ? m_pastBlanks[i + 1] : static_cast<std::uint32_t>(i);
            m_pastSpaces[i] = isSpace(s[i]) ? m_pastSpaces[i + 1] : static_cast<std::uint32_t>(i);
        }
    }
    std::string_view view() const { return m_s; }
    std::size_t size() const { return m_s.size(); }
    char operator[](std::size_t i) const { return m_s[i]; }
    // The first position from `pos` on that holds no blank or tab.
    std::size_t pastBlanks(std::size_t pos) const
    {
        return pos < m_s.size() ? m_pastBlanks[pos] : pos;
    }
    // The same, skipping line ends too.
    std::size_t pastSpaces(std::size_t pos) const
    {
        return pos < m_s.size() ? m_pastSpaces[pos] : pos;
    }

private:
    std::string_view m_s;
    std::vector<std::uint32_t> m_pastBlanks;
    std::vector<std::uint32_t> m_pastSpaces;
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
    if (bytes.size() >= UINT32_MAX)
        return std::nullopt;
    const Text s(bytes);
    std::string_view text = bytes;
    std::size_t pos = 0;
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
    if (pos >= s.size() || s[pos] != '"')
        return std::nullopt;
    const std::size_t open = pos;
    // A record this program wrote ends its name at the last quote of the
    // line (numbers hold none), so that quote is tried first: a name made
    // of any number of quotes reads back.
    if (const std::size_t last = text.rfind('"'); last > open) {
        bool exact = false;
        auto r = readNumbers(s, last + 1, exact);
        if (r && exact) {
            r->name = fromFileBytes(text.substr(open + 1, last - open - 1));
            return r;
        }
    }
    // The name runs to a closing quote that is followed by the seven
    // numbers. Names may hold quotes themselves, so each quote is tried:
    // the last one that ends a whole record wins, else the first one that
    // is followed by seven numbers (with anything after them ignored).
    std::optional<SaveRecord> firstLoose;
    std::optional<SaveRecord> lastExact;
    std::size_t firstLooseEnd = 0;
    std::size_t lastExactEnd = 0;
    int tries = 0;
    for (std::size_t q = text.find('"', open + 1);
         q != std::string_view::npos && tries < kMaxQuotes; q = text.find('"', q + 1), ++tries) {
        bool exact = false;
        auto r = readNumbers(s, q + 1, exact);
        if (!r)
            continue;
        if (exact) {
            lastExact = std::move(r);
            lastExactEnd = q;
        } else if (!firstLoose && !lastExact) {
            firstLoose = std::move(r);
            firstLooseEnd = q;
        }
    }
    // The name is decoded once, for the quote that won.
    std::optional<SaveRecord>& won = lastExact ? lastExact : firstLoose;
    if (won)
        won->name = fromFileBytes(
            text.substr(open + 1, (lastExact ? lastExactEnd : firstLooseEnd) - open - 1));
    return won;
}

} // namespace

} // namespace pet
