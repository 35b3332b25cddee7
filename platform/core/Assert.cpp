/*
 * Passes each failed check to the one process-wide handler, which logs and aborts unless another
 * has been installed.
 */
#include "platform/core/Assert.hpp"

#include <cstdlib>
#include <string>

#include "platform/core/Log.hpp"

namespace vt {

namespace {
void defaultHandler(const AssertFailure& f) {
    Log::error(std::string(f.message) + " (" + std::string(f.condition) + " failed at " + std::string(f.file) +
               ":" + std::to_string(f.line) + ")");
    std::abort();
}

AssertHandler& handler() {
    // Built on first use, so a check that fails during another file's static initialisation still
    // finds a handler.
    static AssertHandler h = defaultHandler;
    return h;
}
}  // namespace

AssertHandler setAssertHandler(AssertHandler h) {
    AssertHandler old = std::move(handler());
    // Calling an empty std::function would throw, hence the default in its place.
    handler() = h ? std::move(h) : AssertHandler(defaultHandler);
    return old;
}

namespace detail {
void assertFailed(std::string_view condition, std::string_view message, std::string_view file, int line) {
    handler()(AssertFailure{condition, message, file, line});
}
}  // namespace detail

}  // namespace vt
