/*
 * Classifies one log line and pulls out its name and clock figures. scan() tries scanLean() first,
 * which walks the line once with a Cursor and gives up with nullopt on whatever it cannot settle
 * alone; scanJson() then reads the same line from its start. The two must agree on every line the
 * lean path does settle, so a change to the rules of one belongs in the other too. The entry is
 * fit for use only when the result is Event, since other results can leave it half filled.
 */
#include "frontend/report/LineScanner.hpp"

#include <nlohmann/json.hpp>

namespace frontend::report {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The members whose types the report relies on.
enum class Member { Other, Time, Channel, Name, TimeUsed, TimeLimit };

Member member(std::string_view key) {
    if (key == "name") return Member::Name;
    if (key == "time") return Member::Time;
    if (key == "channel") return Member::Channel;
    if (key == "timeUsed") return Member::TimeUsed;
    if (key == "timeLimit") return Member::TimeLimit;
    return Member::Other;
}

bool wantsString(Member m) { return m == Member::Name || m == Member::Time || m == Member::Channel; }
bool wantsCount(Member m) { return m == Member::TimeUsed || m == Member::TimeLimit; }

// A read position that moves forward over the line. eat(), atEnd() and the two plain readers skip
// leading whitespace themselves, so callers need not do it between tokens.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    void skipSpace() {
        while (i < s.size() && isSpace(s[i])) ++i;
    }
    bool eat(char c) {
        skipSpace();
        if (i >= s.size() || s[i] != c) return false;
        ++i;
        return true;
    }
    bool atEnd() {
        skipSpace();
        return i >= s.size();
    }
    // A string without escapes, control characters or bytes past ASCII; false otherwise, when
    // the full parser must judge it.
    bool plainString(std::string_view& out) {
        skipSpace();
        if (i >= s.size() || s[i] != '"') return false;
        const std::size_t start = ++i;
        for (; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c == '"') {
                out = s.substr(start, i - start);
                ++i;
                return true;
            }
            // An escape would need decoding and a byte past ASCII a check of its UTF-8, and a raw
            // control character is not allowed in a JSON string. Refusing all three lets the text
            // be handed out as a view into the line, without a copy.
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
        }
        return false;
    }
    // -?(0|[1-9][0-9]*) of at most 18 digits, ending where JSON lets a number end.
    bool plainInteger(long long& out) {
        skipSpace();
        std::size_t j = i;
        const bool negative = j < s.size() && s[j] == '-';
        if (negative) ++j;
        const std::size_t first = j;
        long long v = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - first < 18) v = v * 10 + (s[j++] - '0');
        const std::size_t digits = j - first;
        if (digits == 0 || (digits > 1 && s[first] == '0')) return false;
        if (j < s.size() && !(isSpace(s[j]) || s[j] == ',' || s[j] == '}')) return false;
        out = negative ? -v : v;
        i = j;
        return true;
    }
};

}  // namespace

std::optional<LineKind> LineScanner::scanLean(std::string_view line, LogEntry& out) {
    Cursor c{line};
    if (c.atEnd()) return LineKind::Blank;
    if (!c.eat('{')) return std::nullopt;
    // Indexed by Member, so its size must follow the number of enumerators.
    bool seen[6] = {};
    bool hasName = false;
    // A line like {"name":5, is both wrongly typed and broken. scanJson() calls it Damaged because
    // it parses before it looks at types, so the lean path must not answer WrongType early.
    bool wrongType = false;  // told only once the whole line is known to be JSON
    out.timeUsed.reset();
    out.timeLimit.reset();
    if (!c.eat('}')) {
        do {
            std::string_view key;
            if (!c.plainString(key) || !c.eat(':')) return std::nullopt;
            const Member m = member(key);
            // A repeated member is left to the parser's own rule.
            if (m != Member::Other && seen[int(m)]) return std::nullopt;
            seen[int(m)] = true;
            c.skipSpace();
            if (c.i < line.size() && line[c.i] == '"') {
                std::string_view text;
                if (!c.plainString(text)) return std::nullopt;
                wrongType |= wantsCount(m);
                if (m == Member::Name) {
                    out.name.assign(text);
                    hasName = true;
                }
            } else {
                long long v = 0;
                if (!c.plainInteger(v)) return std::nullopt;  // true, null, 1.5, [..]: the parser decides
                wrongType |= wantsString(m) || (wantsCount(m) && v < 0);
                if (m == Member::TimeUsed) out.timeUsed = v;
                if (m == Member::TimeLimit) out.timeLimit = v;
            }
        } while (c.eat(','));
        if (!c.eat('}')) return std::nullopt;
    }
    if (!c.atEnd()) return std::nullopt;
    return hasName && !wrongType ? LineKind::Event : LineKind::WrongType;
}

LineKind LineScanner::scanJson(std::string_view line, LogEntry& out) {
    out.timeUsed.reset();
    out.timeLimit.reset();
    if (Cursor{line}.atEnd()) return LineKind::Blank;
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    const nlohmann::json j = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return LineKind::Damaged;
    for (const auto& [key, value] : j.items()) {
        const Member m = member(key);
        if (wantsString(m) && !value.is_string()) return LineKind::WrongType;
        if (wantsCount(m)) {
            // 41.0 is a measurement of another kind than the clock's whole seconds.
            if (!value.is_number_integer()) return LineKind::WrongType;
            // The parser keeps non-negative integers as unsigned, so those are checked against an
            // upper bound before the conversion to long long, which could not hold the largest of
            // them. Only the signed ones can be negative.
            if (value.is_number_unsigned() ? value.get<unsigned long long>() > (1ull << 62) : value.get<long long>() < 0)
                return LineKind::WrongType;
            (m == Member::TimeUsed ? out.timeUsed : out.timeLimit) = value.get<long long>();
        }
    }
    const auto name = j.find("name");
    if (name == j.end()) return LineKind::WrongType;
    // The loop above has already refused a name that is not a string, so this conversion cannot
    // throw.
    out.name = name->get<std::string>();
    return LineKind::Event;
}

LineKind LineScanner::scan(std::string_view line, LogEntry& out) {
    // Tests whether the lean path gave an answer, not which one: Blank and WrongType count as lean
    // lines too.
    if (auto kind = scanLean(line, out)) {
        ++lean_;
        return *kind;
    }
    ++json_;
    return scanJson(line, out);
}

}  // namespace frontend::report
