// The coroutine support library. The web build's standard library (emscripten's) still keeps it under
// std::experimental, where its compiler also looks for it; the names the engine uses are brought into std there.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
