/*
 * Times saving and reopening one note file of 10,000 notes and sets both against a bare deflate of
 * the same archive. The first call of setting() writes the file into temporary folders, keeps its
 * path and plain archive and measures the deflate; both benchmarks then share that object and the
 * app's singletons. Each adds up the spans of its own clock and hands the sum to report(), which
 * turns it into counters. setting() has to run before a benchmark's loop, since it makes the file
 * that the loop saves or reads.
 */
#include "app/data/GlobalFile.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/control/CacheActive.h"
#include "calendar/config/Debug.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "platform/codec/Zlib.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using platform::Value;
using Clock = std::chrono::steady_clock;

constexpr int Notes = 10'000;

// Note records as the editor writes them, on days spread over three years.
Value noteMap()
{
    Value map = calendar::XmlObj::createXML(QStringLiteral("bench"));
    for (int i = 1; i <= Notes; ++i) {
        const QString id = QString::number(i);
        // The remainders repeat every 84 ids, so the notes fall on 84 different days, about 119 on
        // each; note 100 gets 2015-5-17. Days stop at 28, which every month has.
        const QString day = QStringLiteral("%1-%2-%3").arg(2014 + i % 3).arg(1 + i % 12).arg(1 + i % 28);
        Value note = Value::object();
        note.set(QStringLiteral("id"), id);
        note.set(QStringLiteral("i"), i);
        note.set(QStringLiteral("t"), QStringLiteral("记事 %1").arg(i));
        note.set(QStringLiteral("m"), QStringLiteral("今天下午三点开会，带上资料 #%1").arg(i % 97));
        note.set(QStringLiteral("s"), day + QStringLiteral("-15-0"));
        note.set(QStringLiteral("e"), day + QStringLiteral("-16-30"));
        note.set(QStringLiteral("d"), day);
        note.set(QStringLiteral("so"), QString::number(i % 2));
        note.set(QStringLiteral("col"), 12468143);
        note.set(QStringLiteral("stu"), QStringLiteral("edit"));
        map.set(id, note);
    }
    return map;
}

// A documents folder and a store of their own, and the open file holding the 10,000 notes.
struct Setting
{
    // The folders are set before the notebook is made, so that it lands in the temporary ones. The
    // notes go in between newFile and saveFile, and the path and archive are read after the save.
    Setting()
    {
        platform::Folders::setDocumentsFolder(docs.path());
        platform::Folders::setStorageFolder(storage.path());
        calendar::Debug::setDebugMode(calendar::Debug::CLOSE);
        app::GlobalFile& global = app::GlobalFile::getInstance();
        global.cacheFile().readCache();
        global.newFile(QStringLiteral("bench"));
        calendar::DataManage::getInstance().setMainData(noteMap());
        global.saveFile();
        path = *global.getPath(QStringLiteral("bench.qxf"));
        archive = *global.currentFile()->savedZipBytes();
        deflateMs = meanMs([&] { benchmark::DoNotOptimize(platform::Zlib::compress(archive)); });
    }

    template <class F> static double meanMs(F run, int times = 20)
    {
        const auto start = Clock::now();
        for (int i = 0; i < times; ++i)
            run();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / times;
    }

    QTemporaryDir docs;
    QTemporaryDir storage;
    QString path;
    // The plain archive, and the time a bare zlib deflate of it takes in this run.
    QByteArray archive;
    double deflateMs = 0;
};

Setting& setting()
{
    // Built on the first call, so either benchmark can run first or alone and still find the file.
    static Setting s;
    return s;
}

void report(benchmark::State& state, Clock::duration spent)
{
    // Mean per iteration: 600 ms over 20 iterations gives 30, and with a deflateMs of 20 an
    // xDeflate of 1.5.
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["deflateMs"] = setting().deflateMs;
    state.counters["xDeflate"] = ms / setting().deflateMs;
    state.counters["archiveBytes"] = double(setting().archive.size());
}

// Pack, zip, scramble and write, as every change does.
void saveNoteFile(benchmark::State& state)
{
    app::GlobalFile& global = app::GlobalFile::getInstance();
    setting();
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        global.saveSteal();
        spent += Clock::now() - start;
    }
    report(state, spent);
}
BENCHMARK(saveNoteFile)->Unit(benchmark::kMillisecond);

// Read, unscramble, unzip, decode and index.
void openNoteFile(benchmark::State& state)
{
    app::GlobalFile& global = app::GlobalFile::getInstance();
    const Setting& s = setting();
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto bytes = platform::Files::readBytesNow(s.path);
        if (!bytes || !global.openBytes(*bytes, s.path))
            state.SkipWithError("the file does not open");
        spent += Clock::now() - start;
    }
    // Counted once, off the clock: an open that lost notes would otherwise pass as a fast one.
    if (calendar::DataManage::getInstance().dataLen() != Notes)
        state.SkipWithError("the notes did not all come back");
    report(state, spent);
}
BENCHMARK(openNoteFile)->Unit(benchmark::kMillisecond);

} // namespace
