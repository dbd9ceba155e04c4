/*
 * Checks at compile time that PixelSource and Canvas can be neither copied nor moved, and at run
 * time that each factorial entry point, the chunked multiply and the ChunkedDecimal constructor
 * stop with a report when given input out of range. Each case is a function run in a death-test
 * child with core dumps turned off, and its report is matched as a regular expression. Builds
 * where PreconditionsChecked() is false skip every case, as do platforms without death tests.
 */
#include "base/canvas.h"
#include "factorial/chunked.h"
#include "factorial/factorial.h"
#include "factorial/precondition.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

#include <ostream>
#include <string>
#include <type_traits>

namespace {

// Pictures are used through base references; a copy or move through one would slice.
template <typename T>
constexpr bool kPinned = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> &&
                         !std::is_move_constructible_v<T> && !std::is_move_assignable_v<T>;
// Fails the build if a copy or move is ever added.
static_assert(kPinned<velbor::PixelSource>);
static_assert(kPinned<velbor::Canvas>);

// Enough of a table for the lookup to get past everything but the check under test.
class OnePixelTable : public velbor::PixelSource {
  public:
    // A one-by-one table with every pixel 1, enough to stand in for each table the lookup takes.
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    velbor::TColor Pixel(int, int) const override { return 1; }
};

struct PreconditionCase {
    const char* name;
    // Must end the process; a return counts as a failure.
    void (*call)();
    // What the failure report must say, as a death test pattern.
    const char* report;
};

void PrintTo(const PreconditionCase& c, std::ostream* os) {
    *os << c.name;
}

// Each value is one past a regime's range: direct 1..20, six-digit 21..164, seven-digit 165..249,
// table 250..2000; the dots in the reports are escaped because they are patterns.
const PreconditionCase kPreconditions[] = {
    {"direct_product_refuses_21_which_overflows_64_bits",
     [] { static_cast<void>(velbor::DirectFactorial(21)); },
     "DirectFactorial takes n in 1\\.\\.20"},
    {"six_digit_regime_refuses_165", [] { static_cast<void>(velbor::SixDigitChunkFactorial(165)); },
     "SixDigitChunkFactorial takes n in 21\\.\\.164"},
    {"seven_digit_regime_refuses_250",
     [] { static_cast<void>(velbor::SevenDigitChunkFactorial(250)); },
     "SevenDigitChunkFactorial takes n in 165\\.\\.249"},
    {"table_lookup_refuses_2001_with_every_table_present",
     [] {
         const OnePixelTable t;
         // Six tables plus the seventh, all present, so only the range of n can be what is
         // refused.
         static_cast<void>(velbor::TableFactorial(2001, {{&t, &t, &t, &t, &t, &t}, &t}));
     },
     "TableFactorial takes n in 250\\.\\.2000"},
    {"table_lookup_refuses_a_missing_zero_count_table",
     [] {
         const OnePixelTable t;
         // n is in range here, so only the missing seventh table can trigger the report.
         static_cast<void>(velbor::TableFactorial(2000, {{&t, &t, &t, &t, &t, &t}, nullptr}));
     },
     "TableFactorial needs all seven tables"},
    {"regime_choice_refuses_2001_before_reading_any_table",
     [] { static_cast<void>(velbor::FactorialDigits(2001, {})); },
     "FactorialDigits takes n in 1\\.\\.2000"},
    {"chunk_width_other_than_6_or_7_is_refused",
     [] { static_cast<void>(velbor::MultiplyChunked("123", 3, 8)); },
     "chunks are 6 or 7 digits wide"},
    {"multiplier_above_2000_is_refused",
     [] { static_cast<void>(velbor::MultiplyChunked("123", 2001, 7)); },
     "the multiplier is in 1\\.\\.2000"},
    {"working_text_with_a_leading_zero_is_refused", [] { velbor::ChunkedDecimal number("0123"); },
     "ChunkedDecimal takes digits without a leading zero"},
};

#if GTEST_HAS_DEATH_TEST
// The dying child must leave no core file behind, whatever the machine's core settings.
void DieWithoutCore(void (*call)()) {
#if defined(__linux__)
    // Run in the child only, so the test process keeps its own core settings.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0);
#endif
    call();
}
#endif

class PreconditionTest : public testing::TestWithParam<PreconditionCase> {};

TEST_P(PreconditionTest, stops_with_a_report_of_what_it_expected) {
    if (!velbor::PreconditionsChecked()) {
        GTEST_SKIP() << "this build compiles the precondition checks out (NDEBUG)";
    }
#if GTEST_HAS_DEATH_TEST
    const PreconditionCase& c = GetParam();
    // The child's stderr must match the report pattern.
    EXPECT_DEATH(DieWithoutCore(c.call), c.report);
#else
    GTEST_SKIP() << "no death tests on this platform";
#endif
}

INSTANTIATE_TEST_SUITE_P(Factorial, PreconditionTest, testing::ValuesIn(kPreconditions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
