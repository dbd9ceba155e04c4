#include "factorial/chunked.h"

#include "factorial/digit_packing.h"
#include "factorial/factorial.h"
#include "factorial/precondition.h"

#include <algorithm>
#include <cstdint>

namespace velbor {
namespace {

using namespace digit_packing;

// Room left of the number: a chunk read looks up to 7 characters left of the leftmost
// digit and a carry writes one more chunk there.
constexpr std::size_t kHeadroom = 24;

std::uint64_t AsciiChunk(std::int64_t value) {
    return EightDigitChars(static_cast<std::uint32_t>(value));
}

[[maybe_unused]] bool IsPlainDecimal(std::string_view digits) {
    return !digits.empty() && digits.front() != '0' &&
           std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

ChunkedDecimal::ChunkedDecimal(std::string_view digits, std::size_t expectedDigits) {
    VELBOR_EXPECTS(IsPlainDecimal(digits), "ChunkedDecimal takes digits without a leading zero");
    const std::size_t size = kHeadroom + std::max(digits.size(), expectedDigits) + 8;
    for (auto& buffer : buffers_) {
        buffer.assign(size, '0');
    }
    end_ = size - 8;
    begin_ = end_ - digits.size();
    digits.copy(buffers_[current_].data() + begin_, digits.size());
}

void ChunkedDecimal::MakeHeadroom() {
    if (begin_ >= kHeadroom) {
        return;
    }
    const std::size_t grow = buffers_[current_].size();
    for (auto& buffer : buffers_) {
        buffer.insert(0, grow, '0');
    }
    begin_ += grow;
    end_ += grow;
}

template <int Width> void ChunkedDecimal::MultiplyBy(int multiplier) {
    constexpr std::int64_t base = Width == 6 ? 1000000 : 10000000;
    const char* from = buffers_[current_].data();
    char* to = buffers_[1 - current_].data();

    std::int64_t carry = 0;
    std::int64_t value = 0;
    std::size_t chunkEnd = end_;
    // Everything left of the number is '0' in both buffers, so a short leftmost chunk
    // reads as its own value. Every chunk, the leftmost too, is written zero-padded to
    // the full width; the number then begins at the leftmost written chunk's first
    // significant digit, just where its unwidened text would begin.
    while (true) {
        const std::int64_t product = std::int64_t{ReadDigits<Width>(from + chunkEnd)} * multiplier;
        // (product + carry) split by the base, with the division taken on the product alone:
        // the carry is below the multiplier, so it can push the remainder past the base at
        // most once, and the next chunk waits only for that comparison.
        const std::int64_t remainder = product % base + carry;
        const bool overflow = remainder >= base;
        value = overflow ? remainder - base : remainder;
        carry = product / base + (overflow ? 1 : 0);
        Store8(to + chunkEnd - 8, AsciiChunk(value));
        if (chunkEnd <= begin_ + Width) {
            break;
        }
        chunkEnd -= Width;
    }
    if (carry != 0) {
        chunkEnd -= Width;
        value = carry;
        Store8(to + chunkEnd - 8, AsciiChunk(carry));
    }
    begin_ = chunkEnd - SignificantDigits(AsciiChunk(value));
    current_ = 1 - current_;
}

void ChunkedDecimal::Multiply(int multiplier, int width) {
    VELBOR_EXPECTS(width == 6 || width == 7, "chunks are 6 or 7 digits wide");
    // The carry out of the leftmost chunk must fit one chunk, and a zero would leave no digit.
    VELBOR_EXPECTS(multiplier >= 1 && multiplier <= kMaxFactorialArgument,
                   "the multiplier is in 1..2000");
    MakeHeadroom();
    if (width == 6) {
        MultiplyBy<6>(multiplier);
    } else {
        MultiplyBy<7>(multiplier);
    }
}

bool ChunkedDecimal::TakeTrailingZero() {
    if (buffers_[current_][end_ - 1] != '0' || end_ - begin_ < 2) {
        return false;
    }
    --end_;
    return true;
}

std::string MultiplyChunked(std::string_view working, int multiplier, int width) {
    ChunkedDecimal number(working, working.size() + 8);
    number.Multiply(multiplier, width);
    return std::string(number.Digits());
}

void SevenDigitStep(SevenDigitState& state, int multiplier) {
    state.working.Multiply(multiplier, 7);
    if (state.working.TakeTrailingZero()) {
        state.zeros.push_back('0');
    }
}

std::string SixDigitChunkFactorial(int n) {
    VELBOR_EXPECTS(n >= 21 && n <= 164, "SixDigitChunkFactorial takes n in 21..164");
    ChunkedDecimal working("1", 300);
    for (int i = 1; i <= n; ++i) {
        working.Multiply(i, 6);
    }
    return std::string(working.Digits());
}

std::string SevenDigitChunkFactorial(int n) {
    VELBOR_EXPECTS(n >= 165 && n <= 249, "SevenDigitChunkFactorial takes n in 165..249");
    SevenDigitState state(440);
    state.zeros.reserve(64);
    for (int i = 1; i <= n; ++i) {
        SevenDigitStep(state, i);
    }
    const std::string_view working = state.working.Digits();
    std::string result;
    result.reserve(working.size() + state.zeros.size());
    result.append(working).append(state.zeros);
    return result;
}

} // namespace velbor
