#pragma once
// Broken invariants of our own code go through VT_ASSERT. By default a failure is logged and the
// program aborts; a test installs its own handler to see the failure instead.
#include <functional>
#include <string_view>

namespace vt {

struct AssertFailure {
    std::string_view condition;
    std::string_view message;
    std::string_view file;
    int line = 0;
};

using AssertHandler = std::function<void(const AssertFailure&)>;

// Replaces the handler (an empty one puts the default back); returns the previous one. A handler
// that returns lets the code after the check run on, so one that records rather than throws
// suits only checks whose code copes with that.
AssertHandler setAssertHandler(AssertHandler handler);

// Installs a handler while alive and restores the previous one on destruction.
class AssertHandlerScope {
public:
    explicit AssertHandlerScope(AssertHandler handler) : previous_(setAssertHandler(std::move(handler))) {}
    ~AssertHandlerScope() { setAssertHandler(std::move(previous_)); }
    AssertHandlerScope(const AssertHandlerScope&) = delete;
    AssertHandlerScope& operator=(const AssertHandlerScope&) = delete;

private:
    AssertHandler previous_;
};

namespace detail {
// Out of line and cold, so a check costs its callers one predictable branch.
[[gnu::cold, gnu::noinline]] void assertFailed(std::string_view condition, std::string_view message,
                                                std::string_view file, int line);
}  // namespace detail

}  // namespace vt

// The message is built only when the check fails, so it may be a std::string expression.
#define VT_ASSERT(cond, message)                                                  \
    do {                                                                          \
        if (!(cond)) [[unlikely]]                                                 \
            ::vt::detail::assertFailed(#cond, (message), __FILE__, __LINE__);     \
    } while (false)
