// What one tick of the date schedule costs, and its parts: the date text written afresh and
// as the tick takes it, once a local day; the rule; the whole handler on a real window. The idle
// program runs this a thousand times a second.
#include "app/startup.h"
#include "showcase/date_schedule.h"
#include "ui/day_text.h"

#include <QDate>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <chrono>
#include <clocale>
#include <memory>
#include <thread>

namespace {

void BM_SystemShortDate(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SystemShortDate());
    }
}
BENCHMARK(BM_SystemShortDate);

// What the tick asks for now: the same text, made once a local day.
void BM_DayTextToday(benchmark::State& state) {
    DayText text({ClockSeconds, LocalMomentAt, ShortDateText, RegionalSettingsVersion});
    for (auto _ : state) {
        // Its address, in a variable of our own: newer Google Benchmarks deprecate
        // DoNotOptimize of a const reference.
        const std::u16string* today = &text.Today();
        benchmark::DoNotOptimize(today);
    }
}
BENCHMARK(BM_DayTextToday);

void BM_CurrentDate(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(QDate::currentDate());
    }
}
BENCHMARK(BM_CurrentDate);

void BM_FormatShortDate(benchmark::State& state) {
    const QDate date = QDate::currentDate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QLocale::system().toString(date, QLocale::ShortFormat));
    }
}
BENCHMARK(BM_FormatShortDate);

void BM_ScheduleRule(benchmark::State& state) {
    velbor::ScheduleState current{"200", 2001, 9};
    for (auto _ : state) {
        // Not const: Google Benchmark 1.8 deprecates DoNotOptimize of a const reference,
        // which lets the compiler assume the value unchanged.
        auto tick = velbor::ScheduleRule(std::u16string_view(u"15.12.2026"), current);
        benchmark::DoNotOptimize(tick);
    }
}
BENCHMARK(BM_ScheduleRule);

// After start-up the counter has finished and the note is hidden: the steady state of a run.
void BM_Timer1TimerSteady(benchmark::State& state) {
    const std::unique_ptr<TForm1> form = BuildMainWindow();
    form->Timer1->SetEnabled(false);
    for (int i = 0; i < 2100; ++i) {
        form->Timer1Timer();
    }
    for (auto _ : state) {
        form->Timer1Timer();
    }
}
BENCHMARK(BM_Timer1TimerSteady);

// The same tick as the program meets it: after a millisecond asleep, when other work may
// have taken the caches. Timed by the clock around the call alone.
void BM_Timer1TimerAfterSleep(benchmark::State& state) {
    const std::unique_ptr<TForm1> form = BuildMainWindow();
    form->Timer1->SetEnabled(false);
    for (int i = 0; i < 2100; ++i) {
        form->Timer1Timer();
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto start = Clock::now();
        form->Timer1Timer();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_Timer1TimerAfterSleep)->UseManualTime()->Iterations(1000);

// Its peer: the clock read around no work at all, after the same sleep.
void BM_NothingAfterSleep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto start = Clock::now();
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_NothingAfterSleep)->UseManualTime()->Iterations(1000);

} // namespace

int main(int argc, char** argv) {
    // No display is needed to measure the window's work.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application;
    // Qt has set the user's locale; the reports must keep a decimal point, JSON included.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
