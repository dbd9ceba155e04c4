// Speed of the factorial regimes at their boundaries and of the whole request in the
// window, with GMP's compute-and-convert as the peer and plain string chunking as the
// baseline. Run as described in README.md here.

#include "app/startup.h"
#include "factorial/factorial.h"

#include "ui/text.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

TForm1* window = nullptr;

std::string GmpDigits(int n) {
    mpz_t f;
    mpz_init(f);
    mpz_fac_ui(f, static_cast<unsigned long>(n));
    std::string text(mpz_sizeinbase(f, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, f);
    mpz_clear(f);
    text.resize(text.find('\0'));
    return text;
}

// The multiplication written out the plain way: cut chunk strings off the right, parse
// them, and prepend each result to a new string.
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

// Figures only count for right answers.
bool Checked(benchmark::State& state, const std::string& digits, int n) {
    if (digits != GmpDigits(n)) {
        state.SkipWithError("wrong digits");
        return false;
    }
    return true;
}

// Each regime's first and last n, where a wrong regime choice would show first.
void RegimeBoundaries(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("n");
    for (const int n : {20, 21, 164, 165, 249, 250, 2000}) {
        benchmark->Arg(n);
    }
}

void BM_Regime(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const velbor::FactorialTables tables = window->Tables();
    if (!Checked(state, velbor::FactorialDigits(n, tables), n)) {
        return;
    }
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

void BM_SlicingSevenDigitFactorial(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!Checked(state, SlicingSevenDigitFactorial(n), n)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SlicingSevenDigitFactorial(n));
    }
}
BENCHMARK(BM_SlicingSevenDigitFactorial)->ArgName("n")->Arg(249)->Unit(benchmark::kMicrosecond);

// Every iteration is one request that changes the result: it alternates between n and
// n - 1, so the fields never get the text they already hold.
void BM_WindowRequest(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::u16string entries[] = {DecimalText(n), DecimalText(n - 1)};
    int turn = 0;
    for (auto _ : state) {
        window->Edit1->SetText(entries[turn]);
        turn ^= 1;
    }
    window->Edit1->SetText(DecimalText(n));
    if (Utf8FromUtf16(window->Edit2->Text()) != GmpDigits(n)) {
        state.SkipWithError("wrong digits in Edit2");
    }
}
BENCHMARK(BM_WindowRequest)
    ->ArgName("n")
    ->Arg(20)
    ->Arg(249)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

// The floor: the same texts set into the same fields, nothing computed.
void BM_WindowSetDigitsOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::u16string digits[2];
    std::u16string counts[2];
    for (int k = 0; k < 2; ++k) {
        const std::string text = GmpDigits(n - k);
        digits[k] = Utf16FromAscii(text);
        counts[k] = DecimalText(static_cast<long long>(text.size()));
    }
    int turn = 0;
    for (auto _ : state) {
        window->Edit2->SetText(digits[turn]);
        window->Edit3->SetText(counts[turn]);
        turn ^= 1;
    }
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
    const std::unique_ptr<TForm1> form = BuildMainWindow();
    form->Timer1->SetEnabled(false);
    window = form.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
