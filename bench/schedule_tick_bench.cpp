// What one tick of the date schedule costs, and its parts: the date text, the rule, the whole
// handler on a real window. The idle program runs this a thousand times a second.
#include "app/startup.h"
#include "showcase/date_schedule.h"

#include <QDate>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SystemShortDate(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SystemShortDate());
    }
}
BENCHMARK(BM_SystemShortDate);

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
        const auto tick = velbor::ScheduleRule(std::u16string_view(u"15.12.2026"), current);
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

} // namespace

int main(int argc, char** argv) {
    // No display is needed to measure the window's work.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
