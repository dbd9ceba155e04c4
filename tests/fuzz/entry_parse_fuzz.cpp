// Checks both overloads of the entry parse against a model written straight from its rules:
// blanks, one sign, a hex mark, the accepted digits, and the sign kept only for a number that
// ends the text. Any difference aborts.
#include "base/entry_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Code units are widened without sign, so a byte like 0xB0 can never pass for a digit.
int DigitIn(std::uint32_t unit, unsigned base) {
    int value = -1;
    if (unit >= '0' && unit <= '9') {
        value = static_cast<int>(unit - '0');
    } else if (unit >= 'a' && unit <= 'f') {
        value = static_cast<int>(unit - 'a') + 10;
    } else if (unit >= 'A' && unit <= 'F') {
        value = static_cast<int>(unit - 'A') + 10;
    }
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

template <typename Units> std::int32_t ModelParse(const Units& units) {
    const std::size_t size = units.size();
    auto narrow = [&](std::size_t i) -> std::uint32_t {
        if constexpr (sizeof(units[0]) == 1) {
            return static_cast<unsigned char>(units[i]);
        } else {
            return static_cast<std::uint32_t>(units[i]);
        }
    };

    std::size_t at = 0;
    while (at < size && narrow(at) == ' ') {
        ++at;
    }
    const bool minus = at < size && narrow(at) == '-';
    if (at < size && (narrow(at) == '-' || narrow(at) == '+')) {
        ++at;
    }
    unsigned base = 10;
    if (at < size && (narrow(at) == '$' || narrow(at) == 'x' || narrow(at) == 'X')) {
        base = 16;
        at += 1;
    } else if (at + 1 < size && narrow(at) == '0' &&
               (narrow(at + 1) == 'x' || narrow(at + 1) == 'X')) {
        base = 16;
        at += 2;
    }

    // A digit is refused once the value read so far is past the largest that could take
    // another digit without leaving 32 unsigned bits.
    const std::uint64_t lastToExtend = base == 10 ? 214748364u : 0x0FFFFFFFu;
    std::uint64_t value = 0;
    std::size_t accepted = 0;
    while (at < size) {
        const int digit = DigitIn(narrow(at), base);
        if (digit < 0 || value > lastToExtend) {
            break;
        }
        value = value * base + static_cast<std::uint64_t>(digit);
        ++accepted;
        ++at;
    }
    if (value > 0xFFFFFFFFu) {
        std::fprintf(stderr, "model broke its own 32-bit bound\n");
        std::abort();
    }
    const auto bits = static_cast<std::uint32_t>(value);
    const bool endsText = accepted > 0 && at == size;
    return static_cast<std::int32_t>(endsText && minus ? 0u - bits : bits);
}

void Expect(std::int32_t got, std::int32_t want, const char* overload) {
    if (got != want) {
        std::fprintf(stderr, "%s overload gave %d, the rules give %d\n", overload,
                     static_cast<int>(got), static_cast<int>(want));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Expect(velbor::EntryParse(std::string_view(bytes)), ModelParse(bytes), "8-bit");

    // The same bytes as UTF-16 code units, one byte each: both overloads must agree.
    std::u16string widened;
    for (const std::uint8_t byte : bytes) {
        widened.push_back(static_cast<char16_t>(byte));
    }
    Expect(velbor::EntryParse(std::u16string_view(widened)), ModelParse(widened), "16-bit widened");

    // Pairs of bytes as code units reach characters beyond Latin-1, whose low byte may look
    // like a digit or a sign.
    std::u16string pairs;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        pairs.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    Expect(velbor::EntryParse(std::u16string_view(pairs)), ModelParse(pairs), "16-bit");

    // Values near the 32-bit limits are rare in raw bytes: also write one out in full, with
    // blanks, sign and hex mark picked by a shape byte and the rest of the input as its tail.
    if (size >= 5) {
        std::uint32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        const std::uint8_t shape = data[4];
        std::string text((shape & 1u) != 0 ? 1 : 0, ' ');
        if ((shape & 4u) != 0) {
            text += (shape & 8u) != 0 ? '-' : '+';
        }
        const bool hex = (shape & 16u) != 0;
        char digits[16];
        if (hex) {
            constexpr const char* kMarks[] = {"$", "x", "X", "0x", "0X"};
            text += kMarks[(shape >> 5) % 5];
            std::snprintf(digits, sizeof digits, (shape & 2u) != 0 ? "%x" : "%X",
                          static_cast<unsigned>(value));
        } else {
            std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));
        }
        text += digits;
        text.append(reinterpret_cast<const char*>(data + 5), size - 5);
        Expect(velbor::EntryParse(std::string_view(text)), ModelParse(text), "8-bit written");
    }
    return 0;
}
