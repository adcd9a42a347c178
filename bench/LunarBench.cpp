#include "_public/_utils/Lunar.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <vector>

namespace {

struct Day {
    int year;
    int month0;
    int day;
};

// The 42 cells of a month grid: six weeks from the Sunday on or before the 1st.
std::vector<Day> gridDays(int year, int month0)
{
    const QDate first(year, month0 + 1, 1);
    QDate day = first.addDays(-(first.dayOfWeek() % 7));
    std::vector<Day> days;
    for (int i = 0; i < 42; ++i, day = day.addDays(1))
        days.push_back({day.year(), day.month() - 1, day.day()});
    return days;
}

// The labels a day cell reads, for one shown month, with the one object the cell keeps.
void BM_MonthGridLabels(benchmark::State& state)
{
    const std::vector<Day> days = gridDays(2024, int(state.range(0)));
    pub::Lunar lunar(2024, 0, 1);
    for (auto _ : state) {
        for (const Day& d : days) {
            lunar.setDate(d.year, d.month0, d.day);
            benchmark::DoNotOptimize(lunar.dateStr().size());
            benchmark::DoNotOptimize(lunar.monthStr().size());
            benchmark::DoNotOptimize(lunar.lunarFeast().size());
            benchmark::DoNotOptimize(lunar.solarFeast().size());
            benchmark::DoNotOptimize(lunar.jieQi().size());
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(days.size()));
}
// January and February hold the new year, May two solar festivals on one day.
BENCHMARK(BM_MonthGridLabels)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
