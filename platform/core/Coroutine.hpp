#pragma once
// The coroutine types under one name: some standard libraries (the browser build's) ship them
// only as std::experimental, which their compiler still accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace vt::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace vt::co
#else
#include <experimental/coroutine>
namespace vt::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace vt::co
#endif
