/*
 * Times encoding a 10,000-note map to AMF3 bytes and decoding it back, building each input before
 * the timed loop so that its cost stays out of the figures.
 */
#include "MainDataMapSample.h"

#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int noteCount = 10'000;

void encodeMainDataMap(benchmark::State& state)
{
    const platform::Value map = mainDataMapSample(noteCount);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = platform::Amf3Writer::write(map);
        // Kept outside the loop because the array dies with each pass; its release is part of the
        // timed work.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(encodeMainDataMap)->Unit(benchmark::kMillisecond);

void decodeMainDataMap(benchmark::State& state)
{
    const QByteArray bytes = platform::Amf3Writer::write(mainDataMapSample(noteCount));
    for (auto _ : state) {
        auto map = platform::Amf3Reader::read(bytes);
        if (!map)
            state.SkipWithError("the sample does not read back");
        benchmark::DoNotOptimize(map);
        // Freeing the map is the Value's cost, not the reader's.
        state.PauseTiming();
        // Left to the end of the pass, the map would be freed after timing had resumed.
        map.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(decodeMainDataMap)->Unit(benchmark::kMillisecond);

} // namespace
