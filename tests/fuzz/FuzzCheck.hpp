#pragma once
// A broken property stops the run with the reason on stderr; libFuzzer keeps the input that did it.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vt::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n%s\n", file, line, what, detail.c_str());
    std::abort();
}

}  // namespace vt::fuzz

#define FUZZ_CHECK(cond, detail)                                            \
    do {                                                                    \
        if (!(cond)) ::vt::fuzz::fail(__FILE__, __LINE__, #cond, (detail)); \
    } while (0)
