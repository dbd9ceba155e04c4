#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velbor {

// A decimal digit string kept right-aligned in reusable buffers. A multiplication reads
// every chunk from one buffer and writes it at the same place in the other, so it never
// allocates per chunk and never prepends: the number grows leftwards into spare '0's.
class ChunkedDecimal {
  public:
    // `digits` must be a decimal digit string without leading zero; `expectedDigits`
    // only sizes the buffers up front.
    explicit ChunkedDecimal(std::string_view digits = "1", std::size_t expectedDigits = 0);

    // Multiplies by `multiplier` (1..2000) in chunks of `width` (6 or 7) digits cut from
    // the right, carrying leftwards.
    void Multiply(int multiplier, int width);
    // Takes one '0' off the right end, if there is one.
    bool TakeTrailingZero();

    std::string_view Digits() const { return {buffers_[current_].data() + begin_, end_ - begin_}; }

  private:
    template <int Width> void MultiplyBy(int multiplier);
    void MakeHeadroom();

    std::string buffers_[2];
    int current_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// The working string multiplied by `multiplier` (1..2000), worked in chunks of `width`
// (6 or 7) digits.
std::string MultiplyChunked(std::string_view working, int multiplier, int width);

// What the seven-digit regime carries from one step to the next.
struct SevenDigitState {
    explicit SevenDigitState(std::size_t expectedDigits = 0) : working("1", expectedDigits) {}

    ChunkedDecimal working;
    // One '0' for every step that ended with one.
    std::string zeros;
};

// Multiplies the working string by `multiplier` in seven-digit chunks, then takes at most
// one trailing '0' off it into the zeros.
void SevenDigitStep(SevenDigitState& state, int multiplier);

} // namespace velbor
