#pragma once

// Preconditions of the factorial engine, checked where they cost nothing that matters:
// in Debug builds and in the sanitizer and fuzz builds (which define
// VELBOR_CHECK_PRECONDITIONS). A Release build compiles them out.
#if !defined(NDEBUG) || defined(VELBOR_CHECK_PRECONDITIONS)
#define VELBOR_PRECONDITIONS_CHECKED 1
#define VELBOR_EXPECTS(condition, what)                                                            \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::velbor::PreconditionFailed(what, #condition, __FILE__, __LINE__))
#else
#define VELBOR_PRECONDITIONS_CHECKED 0
#define VELBOR_EXPECTS(condition, what) static_cast<void>(0)
#endif

namespace velbor {

// Writes what was expected to stderr and aborts.
[[noreturn]] void PreconditionFailed(const char* what, const char* condition, const char* file,
                                     int line);

// Whether the library itself was built with its checks on; a caller's own NDEBUG may differ.
bool PreconditionsChecked();

} // namespace velbor
