/*
 * Splits the compiled-in hex rows, in order, into fixed-size row sets; each set table is built on
 * its first call and kept as a static.
 */
#include "pictures/builtin_rows.h"

#include <iterator>

namespace velbor {
namespace {

template <typename Sets, std::size_t N> Sets SplitIntoSets(const std::string_view (&rows)[N]) {
    Sets sets{};
    const std::size_t perSet = sets[0].size();
    static_assert(N == std::tuple_size_v<Sets> * std::tuple_size_v<typename Sets::value_type>);
    for (std::size_t i = 0; i < N; ++i) {
        // Consecutive rows fill one set: with 4 rows per set, row 5 lands in set 1, slot 1.
        sets[i / perSet][i % perSet] = rows[i];
    }
    return sets;
}

constexpr std::string_view kPortraitRows[] = {
#include "portrait_rows.inc"
};

constexpr std::string_view kSwapRows[] = {
#include "swap_rows.inc"
};

} // namespace

const PortraitRowSets& BuiltInPortraitRows() {
    static const auto sets = SplitIntoSets<PortraitRowSets>(kPortraitRows);
    return sets;
}

const SwapRowSets& BuiltInSwapRows() {
    static const auto sets = SplitIntoSets<SwapRowSets>(kSwapRows);
    return sets;
}

} // namespace velbor
