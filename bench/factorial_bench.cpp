// Speed of the factorial regimes at their boundaries and of the whole request in the
// window, each beside a peer doing the same work: the chunk regimes beside a plain
// transcription of their steps, the table lookup beside a copy of the stored digits, the
// request beside the same field writes with nothing computed. GMP's compute-and-convert
// and the old quadratic transcription are kept for reference. Run as described in
// docs/benchmarks.md.

#include "app/startup.h"
#include "factorial/factorial.h"
#include "tests/gmp_factorial.h"

#include "ui/text.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

TForm1* window = nullptr;
// Set when a window benchmark ends with wrong digits on screen; the run then fails.
bool wrongDigitsShown = false;

// Each regime's first and last n, where a wrong regime choice would show first.
constexpr int kRegimeBoundaries[] = {20, 21, 164, 165, 249, 250, 2000};
// The largest n of each chunk regime, and the n the table lookup is timed at.
constexpr int kChunkRegimeEnds[] = {164, 249};
constexpr int kTableEnds[] = {250, 2000};

// The chunk regimes' steps written plainly, without their buffer tricks: each chunk is
// parsed from the text, multiplied in 64 bits with the carry and kept as a value, and the
// product's text is written once, the leftmost chunk unpadded and the others to full width.
std::string PlainMultiply(const std::string& text, int multiplier, int width) {
    const std::int64_t base = width == 6 ? 1000000 : 10000000;
    std::vector<std::int64_t> chunks; // rightmost first
    chunks.reserve(text.size() / static_cast<std::size_t>(width) + 2);
    std::int64_t carry = 0;
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t begin = end > static_cast<std::size_t>(width) ? end - width : 0;
        std::int64_t chunk = 0;
        for (std::size_t i = begin; i < end; ++i) {
            chunk = chunk * 10 + (text[i] - '0');
        }
        const std::int64_t product = chunk * multiplier + carry;
        chunks.push_back(product % base);
        carry = product / base;
        end = begin;
    }
    while (carry != 0) {
        chunks.push_back(carry % base);
        carry /= base;
    }

    std::string result = std::to_string(chunks.back());
    result.reserve(result.size() + (chunks.size() - 1) * static_cast<std::size_t>(width));
    for (auto chunk = chunks.rbegin() + 1; chunk != chunks.rend(); ++chunk) {
        char digits[7];
        std::int64_t value = *chunk;
        for (int d = width - 1; d >= 0; --d) {
            digits[d] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        result.append(digits, static_cast<std::size_t>(width));
    }
    return result;
}

// Six-digit chunks up to 164, seven-digit ones above, where one trailing '0' is taken off
// after each multiplication as the seven-digit regime does.
std::string PlainChunkFactorial(int n) {
    const int width = n < 165 ? 6 : 7;
    std::string working = "1";
    std::size_t zeros = 0;
    for (int i = 1; i <= n; ++i) {
        working = PlainMultiply(working, i, width);
        if (width == 7 && working.back() == '0') {
            working.pop_back();
            ++zeros;
        }
    }
    return working.append(zeros, '0');
}

// The earlier baseline, kept for reference: it cuts chunk strings off the right, parses
// them, and prepends each result to a new string, which makes every multiplication
// quadratic in the length of the number.
std::string SlicingMultiply(std::string working, int multiplier, int width) {
    const std::int64_t base = width == 6 ? 1000000 : 10000000;
    std::int64_t carry = 0;
    std::string result;
    while (!working.empty()) {
        const std::size_t cut =
            working.size() > static_cast<std::size_t>(width) ? working.size() - width : 0;
        const std::string chunk = working.substr(cut);
        working.erase(cut);
        const std::int64_t sum = std::stoll(chunk) * multiplier + carry;
        carry = sum / base;
        std::string text = std::to_string(sum % base);
        if (!working.empty() || carry != 0) {
            text.insert(0, width - text.size(), '0');
        }
        result = text + result;
    }
    if (carry != 0) {
        result = std::to_string(carry) + result;
    }
    return result;
}

std::string SlicingSevenDigitFactorial(int n) {
    std::string working = "1";
    std::string zeros;
    for (int i = 1; i <= n; ++i) {
        working = SlicingMultiply(working, i, 7);
        if (working.back() == '0') {
            working.pop_back();
            zeros += '0';
        }
    }
    return working + zeros;
}

// Figures only count for right answers: every text that a benchmark below computes is
// compared with GMP's before anything is timed, and one wrong digit stops the program.
bool AllComputedDigitsRight(const velbor::FactorialTables& tables) {
    bool right = true;
    const auto check = [&right](const char* what, int n, const std::string& digits) {
        if (digits != gmp_reference::Factorial(n)) {
            std::fprintf(stderr, "factorial_bench: %s(%d) gives wrong digits\n", what, n);
            right = false;
        }
    };
    for (const int n : kRegimeBoundaries) {
        check("FactorialDigits", n, velbor::FactorialDigits(n, tables));
    }
    for (const int n : kChunkRegimeEnds) {
        check("PlainChunkFactorial", n, PlainChunkFactorial(n));
    }
    check("SlicingSevenDigitFactorial", 249, SlicingSevenDigitFactorial(249));
    return right;
}

template <std::size_t Count>
void Arguments(benchmark::internal::Benchmark* benchmark, const int (&values)[Count]) {
    benchmark->ArgName("n");
    for (const int n : values) {
        benchmark->Arg(n);
    }
}

void RegimeBoundaries(benchmark::internal::Benchmark* benchmark) {
    Arguments(benchmark, kRegimeBoundaries);
}
void ChunkRegimeEnds(benchmark::internal::Benchmark* benchmark) {
    Arguments(benchmark, kChunkRegimeEnds);
}
void TableEnds(benchmark::internal::Benchmark* benchmark) {
    Arguments(benchmark, kTableEnds);
}

void BM_Regime(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const velbor::FactorialTables tables = window->Tables();
    for (auto _ : state) {
        benchmark::DoNotOptimize(velbor::FactorialDigits(n, tables));
    }
}
BENCHMARK(BM_Regime)->Apply(RegimeBoundaries)->Unit(benchmark::kMicrosecond);

void BM_GmpFactorialToText(benchmark::State& state) {
    const auto n = static_cast<unsigned long>(state.range(0));
    mpz_t f;
    mpz_init(f);
    std::string text(6000, '\0');
    for (auto _ : state) {
        mpz_fac_ui(f, n);
        mpz_get_str(text.data(), 10, f);
        benchmark::DoNotOptimize(text.data());
    }
    mpz_clear(f);
}
BENCHMARK(BM_GmpFactorialToText)->Apply(RegimeBoundaries)->Unit(benchmark::kMicrosecond);

// The floor of any lookup: the stored digits copied into a fresh string.
void BM_CopyStoredDigits(benchmark::State& state) {
    const std::string stored = gmp_reference::Factorial(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy(stored);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyStoredDigits)->Apply(TableEnds)->Unit(benchmark::kMicrosecond);

void BM_PlainChunkFactorial(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainChunkFactorial(n));
    }
}
BENCHMARK(BM_PlainChunkFactorial)->Apply(ChunkRegimeEnds)->Unit(benchmark::kMicrosecond);

void BM_SlicingSevenDigitFactorial(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SlicingSevenDigitFactorial(n));
    }
}
BENCHMARK(BM_SlicingSevenDigitFactorial)->ArgName("n")->Arg(249)->Unit(benchmark::kMicrosecond);

// The fields hold "1" before a window benchmark starts, so that its first iteration, like
// every other, writes texts the fields do not hold yet.
void ResetFields() {
    window->Edit1->SetText(u"1");
}

// Every iteration is one request that changes the result: it alternates between n and
// n - 1, so the fields never get the text they already hold.
void BM_WindowRequest(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string entries[] = {DecimalText(n), DecimalText(n - 1)};
    ResetFields();
    int turn = 0;
    for (auto _ : state) {
        window->Edit1->SetText(entries[turn]);
        turn ^= 1;
    }
    window->Edit1->SetText(DecimalText(n));
    if (Utf8FromUtf16(window->Edit2->Text()) != gmp_reference::Factorial(n)) {
        state.SkipWithError("wrong digits in Edit2");
        wrongDigitsShown = true;
    }
}
BENCHMARK(BM_WindowRequest)
    ->ArgName("n")
    ->Arg(20)
    ->Arg(249)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

// The floor: the same field writes as the request, in its order, with the same texts, and
// nothing computed. The entry is written with the change handler detached, so the field
// still takes the text and raises its change signal, but no request follows.
void BM_WindowSetDigitsOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string entries[] = {DecimalText(n), DecimalText(n - 1)};
    std::u16string digits[2];
    std::u16string counts[2];
    for (int k = 0; k < 2; ++k) {
        const std::string text = gmp_reference::Factorial(n - k);
        digits[k] = Utf16FromAscii(text);
        counts[k] = DecimalText(static_cast<long long>(text.size()));
    }
    ResetFields();
    std::function<void()> request = std::exchange(window->Edit1->OnChange, nullptr);
    int turn = 0;
    for (auto _ : state) {
        window->Edit1->SetText(entries[turn]);
        window->Edit2->SetText(digits[turn]);
        window->Edit3->SetText(counts[turn]);
        turn ^= 1;
    }
    window->Edit1->OnChange = std::move(request);
}
BENCHMARK(BM_WindowSetDigitsOnly)
    ->ArgName("n")
    ->Arg(20)
    ->Arg(249)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // No display is needed to measure the window's work.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application;
    // Qt has set the user's locale; the reports must keep a decimal point, JSON included.
    std::setlocale(LC_NUMERIC, "C");
    const std::unique_ptr<TForm1> form = BuildMainWindow();
    form->Timer1->SetEnabled(false);
    window = form.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!AllComputedDigitsRight(window->Tables())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return wrongDigitsShown ? 1 : 0;
}
