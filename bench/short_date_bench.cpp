// What reading the system's short date pattern costs against asking Qt for its own, and
// what formatting with the converted format costs against Qt's short format, so a caller
// knows whether to read the pattern per date or keep it.
#include "clib/short_date_pattern.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Run under a locale the C library has; the not-installed case is measured separately.
constexpr const char* kLocale = "de_DE.UTF-8";

void BM_SystemShortDateQtFormat(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velbor::SystemShortDateQtFormat());
    }
}
BENCHMARK(BM_SystemShortDateQtFormat);

void BM_SystemShortDateQtFormatNotInstalled(benchmark::State& state) {
    setenv("LC_ALL", "zz_ZZ.UTF-8", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velbor::SystemShortDateQtFormat());
    }
    setenv("LC_ALL", kLocale, 1);
}
BENCHMARK(BM_SystemShortDateQtFormatNotInstalled);

// The peer: the format the date picker asks Qt for today.
void BM_QtShortDateFormat(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(QLocale::system().dateFormat(QLocale::ShortFormat));
    }
}
BENCHMARK(BM_QtShortDateFormat);

void BM_QtDateFormatFromPattern(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velbor::QtDateFormatFromPattern("%d.%m.%Y"));
    }
}
BENCHMARK(BM_QtDateFormatFromPattern);

void BM_FormatWithKeptFormat(benchmark::State& state) {
    const QString format = QString::fromStdString(velbor::SystemShortDateQtFormat().value());
    const QDate date(2026, 12, 15);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QLocale::system().toString(date, format));
    }
}
BENCHMARK(BM_FormatWithKeptFormat);

// The peer: today's date text.
void BM_FormatShortFormat(benchmark::State& state) {
    const QDate date(2026, 12, 15);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QLocale::system().toString(date, QLocale::ShortFormat));
    }
}
BENCHMARK(BM_FormatShortFormat);

} // namespace

int main(int argc, char** argv) {
    setenv("LC_ALL", kLocale, 1);
    if (!velbor::SystemShortDateQtFormat()) {
        std::fprintf(stderr, "%s is not installed in the C library\n", kLocale);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
