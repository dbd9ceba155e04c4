/*
 * Gives the decimal digits of n! for n in 1..2000, choosing the regime by n: a 64-bit product
 * below 21, six-digit chunks below 165, seven-digit chunks below 250, and the picture tables above
 * that.
 */
#include "factorial/factorial.h"

#include "factorial/precondition.h"

#include <cstdint>

namespace velbor {

std::string DirectFactorial(int n) {
    // 21! does not fit 64 bits.
    VELBOR_EXPECTS(n >= 1 && n <= 20, "DirectFactorial takes n in 1..20");
    std::int64_t product = 1;
    for (int i = 1; i <= n; ++i) {
        product *= i;
    }
    return std::to_string(product);
}

std::string FactorialDigits(int n, const FactorialTables& tables) {
    VELBOR_EXPECTS(n >= 1 && n <= kMaxFactorialArgument, "FactorialDigits takes n in 1..2000");
    if (n < 21) {
        return DirectFactorial(n);
    }
    if (n < 165) {
        return SixDigitChunkFactorial(n);
    }
    if (n < 250) {
        return SevenDigitChunkFactorial(n);
    }
    return TableFactorial(n, tables);
}

} // namespace velbor
