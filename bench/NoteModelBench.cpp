/*
 * Times two steps of the note model: loading 10,000 dated notes into DataManage, and expanding
 * 1,000 patterned notes through TimeLeach. Both benchmarks build their records with noteRecord()
 * before the loop, which keeps that work out of the figure. Each pass hands a note count to
 * DoNotOptimize, so that the result counts as used.
 */
#include "calendar/data/DataManage.h"
#include "calendar/data/TimeLeach.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <QList>
#include <benchmark/benchmark.h>

using platform::Date;
using platform::Value;

namespace {

// The caller gives the start, a date or a pattern, while the end follows from i alone: note 100
// ends at 2014-5-17-18-0.
Value noteRecord(int i, const QString& start)
{
    Value r = Value::object();
    r.set(QStringLiteral("id"), QString::number(i));
    r.set(QStringLiteral("i"), i);
    r.set(QStringLiteral("t"), QStringLiteral("记事 %1").arg(i));
    r.set(QStringLiteral("m"), QStringLiteral("今天下午三点开会，带上资料 #%1").arg(i % 97));
    r.set(QStringLiteral("col"), QStringLiteral("0xbe3faf"));
    r.set(QStringLiteral("h"), 1);
    r.set(QStringLiteral("d"), QStringLiteral("2014-1-1"));
    r.set(QStringLiteral("s"), start);
    r.set(QStringLiteral("e"), QStringLiteral("2014-%1-%2-18-0").arg(1 + i % 12).arg(1 + i % 28));
    r.set(QStringLiteral("so"), QString::number(i % 2));
    r.set(QStringLiteral("rm"), true);
    return r;
}

// 10,000 dated notes over a year, loaded into the model with the day index built.
void LoadTenThousandNotes(benchmark::State& state)
{
    Value map = calendar::XmlObj::createXML(QStringLiteral("bench"));
    // The start takes the same remainders as the end in noteRecord(), so each note stays within
    // one day; changing one formula alone could put an end before its start.
    for (int i = 1; i <= 10000; ++i)
        map.set(QString::number(i),
                noteRecord(i, QStringLiteral("2014-%1-%2-9-0").arg(1 + i % 12).arg(1 + i % 28)));
    auto& model = calendar::DataManage::getInstance();
    for (auto _ : state) {
        model.setMainData(map);
        benchmark::DoNotOptimize(model.dataLen());
    }
}
BENCHMARK(LoadTenThousandNotes)->Unit(benchmark::kMillisecond);

// 1,000 patterned notes of every form expanded over a six-week June grid.
void ExpandThousandPatterns(benchmark::State& state)
{
    const QStringList patterns{QStringLiteral("*-*-15"), QStringLiteral("*-*-2#1,2,3"),
                               QStringLiteral("*-*-1/7~31"), QStringLiteral("*-6~8-1,10,20-9-30"),
                               QStringLiteral("*-*-*")};
    QList<Value> records;
    records.reserve(1000);
    for (int i = 0; i < 1000; ++i)
        records.append(noteRecord(i, patterns.at(i % patterns.size())));
    for (auto _ : state) {
        calendar::TimeLeach leach;
        // Date counts months from 0: the area runs from 26 May to 6 July, 42 days, and current
        // month 5 is June.
        leach.areaStartDate = Date(2014, 4, 26);
        leach.areaEndDate = Date(2014, 6, 6);
        leach.setCurrentYear(2014);
        leach.setCurrentMonth(5);
        qsizetype found = 0;
        for (const Value& r : records) {
            leach.setData(r);
            found += leach.noteList().size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(ExpandThousandPatterns)->Unit(benchmark::kMillisecond);

} // namespace
