/*
 * Reports a failed precondition on stderr as file:line, message and condition, then aborts; also
 * tells whether the checks were compiled in.
 */
#include "factorial/precondition.h"

#include <cstdio>
#include <cstdlib>

namespace velbor {

void PreconditionFailed(const char* what, const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: precondition failed: %s (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

bool PreconditionsChecked() {
    return VELBOR_PRECONDITIONS_CHECKED != 0;
}

} // namespace velbor
