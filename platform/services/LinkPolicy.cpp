/*
 * Decides whether a link may be opened, and says why not. The checks run from cheap to specific:
 * length, then every byte, then the form of an https or store link, and whatever matches neither
 * form is refused. The later steps rely on the byte check, since by then the link holds only plain
 * URL characters. The first failed check gives the reason.
 */
#include "platform/services/LinkPolicy.hpp"

#include <cctype>
#include <cstdio>

namespace vt {

namespace {

// The prefix must be given in lower case, as only s is lowered. The cast is needed because tolower
// is undefined for negative char values.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool hexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters of RFC 3986 less ' ; $, which openers written as shell scripts have quoted
// wrongly before, and the brackets that only an address host may use. Whatever the RFC never
// allowed (space, '"', '\', '`', < > { } | ^, control bytes) is refused with them.
bool urlChar(char c) {
    if (alnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#': case '@':
        case '!': case '&': case '(': case ')': case '*': case '+': case ',': case '=': case '%':
            return true;
        default:
            return false;
    }
}

// Returns false in every case, so a check can store its reason and leave in one statement.
bool refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

}  // namespace

bool LinkPolicy::validAppIdentifier(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!alnum(c) && c != '_' && c != '.') return false;
    return true;
}

bool LinkPolicy::allows(std::string_view link, std::string_view appIdentifier, std::string* why) {
    if (link.empty()) return refuse(why, "empty link");
    if (link.size() > kMaxLength) return refuse(why, "longer than " + std::to_string(kMaxLength) + " characters");
    for (std::size_t i = 0; i < link.size(); ++i) {
        const char c = link[i];
        // Both digits must lie inside the link: in "a%4" the '%' is at 1, and 1 + 2 is not below
        // the size 3, so it is refused before link[i + 2] is read.
        if (c == '%' && !(i + 2 < link.size() && hexDigit(link[i + 1]) && hexDigit(link[i + 2])))
            return refuse(why, "'%' not followed by two hex digits");
        if (!urlChar(c)) {
            char buf[48];
            // Unsigned, so a byte past ASCII compares above 0x7f and prints as two hex digits.
            const auto u = static_cast<unsigned char>(c);
            if (u > ' ' && u < 0x7f) std::snprintf(buf, sizeof buf, "character '%c' not allowed", c);
            else std::snprintf(buf, sizeof buf, "byte 0x%02x not allowed", u);
            return refuse(why, buf);
        }
    }
    if (startsWithNoCase(link, "https://")) {
        // The host: a name or address with an optional port, then the end, a path, a query or
        // a fragment. No user part: "https://good.example@evil.example" is not a link to good.
        const std::string_view rest = link.substr(8);
        const std::size_t end = rest.find_first_of("/?#");
        const std::string_view authority = rest.substr(0, end);
        const std::size_t colon = authority.find(':');
        const std::string_view host = authority.substr(0, colon);
        if (host.empty()) return refuse(why, "no host");
        if (host.front() == '-' || host.front() == '.') return refuse(why, "not a host name");
        // An '@' passes the byte check but fails here, or in the port's digit check when a ':'
        // comes before it.
        for (char c : host)
            if (!alnum(c) && c != '-' && c != '.') return refuse(why, "not a host name");
        if (colon != std::string_view::npos) {
            const std::string_view port = authority.substr(colon + 1);
            // Five digits at most keep number at 99999 or less, so it can't overflow before the
            // range check.
            if (port.empty() || port.size() > 5) return refuse(why, "not a port");
            long number = 0;
            for (char c : port) {
                if (c < '0' || c > '9') return refuse(why, "not a port");
                number = number * 10 + (c - '0');
            }
            if (number < 1 || number > 65535) return refuse(why, "port outside 1-65535");
        }
        return true;
    }
    constexpr std::string_view store = "market://details?id=";
    // Unlike the https prefix, this one is compared with case.
    if (link.substr(0, store.size()) == store) {
        if (!validAppIdentifier(appIdentifier)) return refuse(why, "no app identifier for store links");
        // The whole remainder must equal the identifier, so a further parameter such as "&x=1" is
        // refused too.
        if (link.substr(store.size()) != appIdentifier) return refuse(why, "a store link to another app");
        return true;
    }
    return refuse(why, "only https links and this app's store link are opened");
}

std::string LinkPolicy::printable(std::string_view link) {
    std::string out;
    out.reserve(link.size());
    for (char c : link) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a "\x0a" in the log can only stand for a newline
        // byte, never for those four characters typed in the link.
        if (u >= ' ' && u < 0x7f && c != '\\') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        }
    }
    return out;
}

}  // namespace vt
