#pragma once
// The browser build's C++ library keeps its coroutine support under std::experimental; the
// compiler looks for it there too. The names the engine uses are brought into std, so
// Sequence reads the same in both builds.
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
