/*
 * Times building and deflating one archive per iteration, with the AMF encoding done once before
 * the loop so that it stays out of the measurement.
 */
#include "MainDataMapSample.h"

#include "platform/codec/Amf3Writer.h"
#include "platform/codec/ZipArchive.h"

#include <benchmark/benchmark.h>

namespace {

// Saving a note file: the encoded main data map deflated into the archive's "file.xml".
void deflateMainDataMap(benchmark::State& state)
{
    const QByteArray amf = platform::Amf3Writer::write(mainDataMapSample(10'000));
    qsizetype size = 0;
    for (auto _ : state) {
        platform::ZipArchive archive;
        archive.setEntry(QStringLiteral("file.xml"), amf);
        const auto bytes = archive.toBytes();
        // SkipWithError doesn't leave the loop body, so the size below falls to 0 instead of being
        // read from an empty result.
        if (!bytes)
            state.SkipWithError("the archive does not write");
        size = bytes ? bytes->size() : 0;
    }
    state.counters["amfBytes"] = double(amf.size());
    state.counters["zipBytes"] = double(size);
}
BENCHMARK(deflateMainDataMap)->Unit(benchmark::kMillisecond);

} // namespace
