#include "factorial/digit_packing.h"
#include "factorial/factorial.h"
#include "factorial/precondition.h"
#include "factorial/table_layout.h"

#include <algorithm>
#include <cstring>

namespace velbor {

using namespace digit_packing;

std::string TableFactorial(int n, const FactorialTables& tables) {
    // Past 2000 the zero count is read outside Image5, where every bit is set: 16 million zeros.
    VELBOR_EXPECTS(n >= kFirstTableArgument && n <= kMaxFactorialArgument,
                   "TableFactorial takes n in 250..2000");
    VELBOR_EXPECTS(tables.zeroCounts != nullptr &&
                       std::ranges::none_of(tables.digitTables,
                                            [](const PixelSource* t) { return t == nullptr; }),
                   "TableFactorial needs all seven tables");
    std::size_t table = 0;
    while (table + 1 < kDigitTableRanges.size() && n > kDigitTableRanges[table].last) {
        ++table;
    }
    const PixelSource& digits = *tables.digitTables[table];
    const int row = n - kDigitTableRanges[table].first;
    const int width = digits.Width();
    // Only the colour bytes hold the number.
    const auto zeroCount =
        static_cast<std::size_t>(tables.zeroCounts->Pixel(0, n - kFirstTableArgument) & 0xFFFFFFu);

    // Groups are written eight bytes at a time; the byte after each group is scratch that
    // the next group or the zeros overwrite.
    std::string result(static_cast<std::size_t>(width) * kTableGroupWidth + 16 + zeroCount, '0');
    char* out = result.data();
    int x = 0;
    for (; x < width; ++x) {
        const TColor value = digits.Pixel(x, row) & 0xFFFFFFu;
        if (value != 0) {
            const std::uint64_t chars = EightDigitChars(value);
            const int length = SignificantDigits(chars);
            Store8(out, chars >> (8 * (8 - length)));
            out += length;
            ++x;
            break;
        }
    }
    for (; x < width; ++x) {
        const TColor value = digits.Pixel(x, row) & 0xFFFFFFu;
        Store8(out, EightDigitChars(value) >> 8);
        out += kTableGroupWidth;
    }
    std::memset(out, '0', zeroCount);
    result.resize(static_cast<std::size_t>(out - result.data()) + zeroCount);
    return result;
}

} // namespace velbor
