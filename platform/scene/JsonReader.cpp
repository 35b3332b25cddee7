/*
 * Turns JSON text, with line and block comments allowed, into an nlohmann value by recursive
 * descent. One cursor moves through the text: value() looks at the character under it and hands
 * over to the method for that kind of value, which leaves the cursor just past what it took.
 * Objects and arrays call back into value() with their depth, checked on entry so that the
 * recursion stays bounded. A syntax error is thrown as a Failure and caught in JsonReader::parse,
 * which makes the one error line.
 */
#include "platform/scene/detail/JsonReader.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/Numbers.hpp"

namespace vt {

using Json = nlohmann::json;

namespace {

// Thrown from any depth of the recursion. The pointer leads into the text being parsed, so it is
// usable only while that text lives; tooDeep marks a message that parse() passes on without a
// position.
struct Failure {
    const char* at;
    std::string what;
    bool tooDeep = false;
};

class Reader {
public:
    Reader(std::string_view text, int maxDepth)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    Json document() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;  // byte-order mark
        skipSpace();
        Json v = value(0);
        skipSpace();
        if (p_ != end_) fail("unexpected text after the value");
        return v;
    }

    std::string where(const char* at) const {
        int line = 1, column = 1;
        for (const char* c = begin_; c < at && c < end_; ++c) {
            if (*c == '\n') {
                ++line;
                column = 1;
            } else
                ++column;
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

private:
    [[noreturn]] void fail(std::string what) const { throw Failure{p_, std::move(what)}; }

    void skipSpace() {
        while (p_ < end_) {
            const char c = *p_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++p_;
            } else if (c == '/' && p_ + 1 < end_ && p_[1] == '/') {
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') ++p_;  // a lone CR ends a line too
            } else if (c == '/' && p_ + 1 < end_ && p_[1] == '*') {
                const char* close = nullptr;
                for (const char* q = p_ + 2; q + 1 < end_; ++q)
                    if (q[0] == '*' && q[1] == '/') {
                        close = q;
                        break;
                    }
                if (!close) fail("comment never closed");
                p_ = close + 2;
            } else {
                return;
            }
        }
    }

    // depth is the number of containers already open. A scalar adds nothing; an object or array is
    // one deeper, so the outermost is level 1 and with a limit of 256 the 257th nested one is
    // refused.
    Json value(int depth) {
        if (p_ == end_) fail("unexpected end of file");
        switch (*p_) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"':
                return Json(string());
            case 't':
                literal("true");
                return Json(true);
            case 'f':
                literal("false");
                return Json(false);
            case 'n':
                literal("null");
                return Json(nullptr);
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return number();
                fail("expected a value");
        }
    }

    void enter(int depth) const {
        if (depth > maxDepth_)
            throw Failure{p_, "nested deeper than " + std::to_string(maxDepth_) + " levels", true};
    }

    Json object(int depth) {
        enter(depth);
        ++p_;
        Json out(Json::value_t::object);
        // Filled through the map itself, since emplace tells whether the key was new; operator[]
        // would quietly overwrite the earlier value.
        auto& map = out.get_ref<Json::object_t&>();
        skipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return out;
        }
        for (;;) {
            skipSpace();
            if (p_ == end_ || *p_ != '"') fail("expected a key in quotes");
            const char* keyAt = p_;
            std::string key = string();
            skipSpace();
            if (p_ == end_ || *p_ != ':') fail("expected ':' after a key");
            ++p_;
            skipSpace();
            Json v = value(depth);
            if (!map.emplace(std::move(key), std::move(v)).second) {
                // Step back so the position given is that of the second key, not the end of its
                // value.
                p_ = keyAt;
                fail("a key given twice");
            }
            skipSpace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == '}') {
                ++p_;
                return out;
            }
            fail("expected ',' or '}'");
        }
    }

    // scratch_ is shared by all open arrays, and base marks where the items of this one begin. For
    // [1,[2,3],4] the inner array starts at base 1, moves 2 and 3 out and cuts the stack back to
    // one item; the outer one then pushes the inner result and 4. Items are found by index because
    // nested pushes may reallocate the vector.
    Json array(int depth) {
        enter(depth);
        ++p_;
        // Items gather on a shared stack, so each array is allocated once at its final size.
        const std::size_t base = scratch_.size();
        skipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return Json(Json::value_t::array);
        }
        for (;;) {
            skipSpace();
            scratch_.push_back(value(depth));
            skipSpace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == ']') {
                ++p_;
                break;
            }
            fail("expected ',' or ']'");
        }
        Json out(Json::value_t::array);
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(scratch_.size() - base);
        for (std::size_t i = base; i < scratch_.size(); ++i) items.push_back(std::move(scratch_[i]));
        scratch_.resize(base);
        return out;
    }

    void literal(const char* word) {
        const std::size_t n = std::strlen(word);
        if (std::size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0) fail("expected a value");
        p_ += n;
    }

    // Checks the JSON grammar by hand first, then converts the span from start to p_. A leading
    // zero ends the whole part, so 012 yields 0 and the caller fails on the 1.
    Json number() {
        const char* start = p_;
        bool integer = true;
        if (*p_ == '-') ++p_;
        if (p_ < end_ && *p_ == '0') {
            ++p_;
        } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            fail("expected a digit");
        }
        if (p_ < end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("expected a digit after '.'");
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("expected a digit in the exponent");
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        // As nlohmann's own parser: non-negative integers unsigned, negative ones signed, the
        // rest (and integers too large for 64 bits) double.
        if (integer) {
            // An integer that does not fit falls through to the double below: 18446744073709551616
            // is one more than the unsigned maximum and is read as a double.
            if (*start == '-') {
                std::int64_t v = 0;
                if (vt::readNumber(start, p_, v).ec == std::errc()) return Json(v);
            } else {
                std::uint64_t v = 0;
                if (vt::readNumber(start, p_, v).ec == std::errc()) return Json(v);
            }
        }
        double d = 0;
        auto r = vt::readNumber(start, p_, d);
        // readNumber refuses a number too small for a double; strtod reads it as 0, as nlohmann does.
        if (r.ec == std::errc::result_out_of_range) {
            // strtod needs a terminated string, which a string_view does not promise, hence the
            // copy. 1e-400 comes back as 0 and is accepted; 1e400 comes back infinite and is
            // refused by the finite test below.
            d = std::strtod(std::string(start, p_).c_str(), nullptr);
            r.ec = std::errc();
        }
        if (r.ec != std::errc() || !std::isfinite(d)) {
            p_ = start;
            fail("number out of range");
        }
        return Json(d);
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    unsigned escapeCode() {
        if (end_ - p_ < 4) fail("bad \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(p_[i]);
            if (h < 0) fail("bad \\u escape");
            v = v * 16 + unsigned(h);
        }
        p_ += 4;
        return v;
    }

    // Expects a code point up to 0x10FFFF that is no surrogate, which string() ensures. The lead
    // byte carries the top bits and each following byte six more: 0x20AC becomes E2 82 AC.
    static void putUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }

    // Length of the UTF-8 sequence at p, or 0 if it is not well formed.
    std::size_t utf8Length(const unsigned char* p) const {
        const auto* end = reinterpret_cast<const unsigned char*>(end_);
        const unsigned c = p[0];
        std::size_t n;
        // lo and hi bound the second byte, the one place where a lead byte narrows the range.
        // After E0, a byte below A0 would make an overlong form, as would one below 90 after F0;
        // after F4, 90 and up would pass 0x10FFFF.
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return 0;
        }
        // Must come before p[1] is read, as the end of the text may cut the sequence off.
        if (std::size_t(end - p) < n) return 0;
        if (p[1] < lo || p[1] > hi) return 0;
        for (std::size_t i = 2; i < n; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return 0;
        return n;
    }

    std::string string() {
        ++p_;  // opening quote
        std::string out;
        // Start of the bytes not yet copied. Plain characters just move p_, and the run is
        // appended in one piece at an escape or the closing quote.
        const char* run = p_;
        for (;;) {
            if (p_ == end_) fail("text never closed");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return out;
            }
            if (c < 0x20) fail("control character in a text");
            if (c < 0x80 && c != '\\') {
                ++p_;
                continue;
            }
            if (c >= 0x80) {
                const std::size_t n = utf8Length(reinterpret_cast<const unsigned char*>(p_));
                if (!n) fail("text is not UTF-8");
                p_ += n;
                continue;
            }
            out.append(run, p_);
            ++p_;
            if (p_ == end_) fail("text never closed");
            const char e = *p_++;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = escapeCode();
                    // Code points above 0xFFFF come as two escapes. For D83D then DE00, 0x3D
                    // shifted left by 10 is 0xF400, the low half adds 0x200, and with 0x10000 the
                    // sum is 0x1F600.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                            fail("lone surrogate in \\u escape");
                        p_ += 2;
                        const unsigned low = escapeCode();
                        if (low < 0xDC00 || low > 0xDFFF) fail("lone surrogate in \\u escape");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        fail("lone surrogate in \\u escape");
                    }
                    putUtf8(out, cp);
                    break;
                }
                default:
                    // p_ is already past the character; go back so the error points at it.
                    --p_;
                    fail("bad escape in a text");
            }
            run = p_;
        }
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    int maxDepth_;
    std::vector<Json> scratch_;
};

}  // namespace

// On success error is left untouched, while tooDeep is set either way, so a caller can tell the
// depth limit from bad syntax. Only Failure is caught; other exceptions, such as a failed
// allocation, pass through.
std::optional<Json> JsonReader::parse(std::string_view text, int maxDepth, std::string& error,
                                      bool& tooDeep) {
    Reader r(text, maxDepth);
    tooDeep = false;
    try {
        return r.document();
    } catch (const Failure& f) {
        tooDeep = f.tooDeep;
        error = f.tooDeep ? f.what : r.where(f.at) + ": " + f.what;
    }
    return std::nullopt;
}

}  // namespace vt
