#include "factorial.h"

namespace velbor {

// Placeholder until the chunked regimes land: empty means "nothing new to show".
std::string SixDigitChunkFactorial(int) { return {}; }
std::string SevenDigitChunkFactorial(int) { return {}; }
std::string TableFactorial(int, const FactorialTables&) { return {}; }

} // namespace velbor
