#include "factorial/factorial.h"

#include <cstdint>

namespace velbor {

std::string DirectFactorial(int n) {
    std::int64_t product = 1;
    for (int i = 1; i <= n; ++i) {
        product *= i;
    }
    return std::to_string(product);
}

std::string FactorialDigits(int n, const FactorialTables& tables) {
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
