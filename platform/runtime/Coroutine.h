#pragma once

// Routines are C++20 coroutines. The web tool chain's standard library still ships them as the
// Coroutines TS (<experimental/coroutine>, the same types in std::experimental), so the
// runtime names them through wb::coro and this is the one place that chooses.
#if __has_include(<coroutine>)
#include <coroutine>
namespace wb::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace wb::coro
#else
#include <experimental/coroutine>
namespace wb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace wb::coro
#endif
