// List mode over 10,000 notes, headless, with the shipped list page in the real browser engine: from
// making list mode (the top bar's first switch to the list view) to its first batch shown in the page,
// and a search from the call to its first batch sent to the page (the target is under 50 ms).
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR).

#include "BenchSupport.h"
#include "app/AppContext.h"
#include "app/model/data/DefaultData.h"
#include "app/view/component/part/listMode/ListModeWin.h"
#include "app/view/component/part/listMode/WebListPanel.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/web/WebView.h"
#include "webBridge/WebStageView.h"
#include "webBridge/media/Pontivel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace {

using platform::Value;

constexpr int kNotes = 10000;

// 10,000 notes of the kinds a file holds; every fifth title holds "Review".
Value notesMap()
{
    const QStringList titles = {
        "周一上午十点产品评审会", "给妈妈买生日礼物", "缴纳本月水电费", "和小王约午饭",
        "提交季度报告",           "春节回家的火车票", "整理照片",       "牙医复诊"};
    Value map = calendar::XmlObj::createXML(QStringLiteral("1"));
    for (int id = 1; id <= kNotes; ++id) {
        Value note = Value::object();
        note.set(QStringLiteral("id"), QString::number(id));
        note.set(QStringLiteral("i"), id);
        note.set(QStringLiteral("t"),
                 titles.at(id % titles.size()) + (id % 5 == 0 ? QStringLiteral(" Review") : ""));
        note.set(QStringLiteral("m"), QStringLiteral("带上资料，提前十分钟到 #%1").arg(id % 97));
        const QString start = id % 50 == 0
                                  ? QStringLiteral("2026W%1").arg(1 + id % 52)
                                  : QStringLiteral("2026-%1-%2-9-30").arg(1 + id % 12).arg(1 + id % 28);
        note.set(QStringLiteral("s"), start);
        note.set(QStringLiteral("e"), start);
        note.set(QStringLiteral("so"), QString::number(1 + id % 4));
        map.set(QString::number(id), note);
    }
    return map;
}

// The app in folders of its own with the shipped skins and the notes loaded; none when the app folder
// is missing.
struct ListModeApp
{
    ListModeApp()
    {
        app::AppContext::reset();
        skins = std::make_unique<bench::ShippedSkins>();
        platform::Folders::setStorageFolder(storage.path());
        platform::Folders::setDocumentsFolder(storage.path());
        phone::PhoneInfo::getInstance().scrWidth = 480;
        phone::PhoneInfo::getInstance().scrHeight = 800;
        auto& data = calendar::DataManage::getInstance();
        data.setSortXML(app::DefaultData::sortMode());
        data.setMainData(notesMap());
    }
    ~ListModeApp()
    {
        skins.reset();
        app::AppContext::reset();
    }

    // Whether the page shows this many rows.
    static bool rowsShown(app::ListModeWin& list, int count)
    {
        std::optional<QVariant> answer;
        list.webListPanel()->webList()->view()->view().runScript(
            QStringLiteral("document.querySelectorAll('.row').length === %1").arg(count),
            [&](const QVariant& value) { answer = value; });
        bench::spinUntil([&] { return answer.has_value(); });
        return answer && answer->toBool();
    }

    QApplication& application = bench::engineApplication();
    QTemporaryDir storage;
    std::unique_ptr<bench::ShippedSkins> skins;
    platform::HeadlessStage headless;
};

void BM_SwitchToListModeFirstBatchShown(benchmark::State& state)
{
    ListModeApp app;
    if (!app.skins->ok()) {
        state.SkipWithError("no app folder: build the app first or set BRISLOOM_ASSETS");
        return;
    }
    for (auto _ : state) {
        auto list = platform::make<app::ListModeWin>();
        app.headless.stage().addChild(list);
        if (!bench::spinUntil([&] { return ListModeApp::rowsShown(*list, app::ListModeWin::kPageLength); })) {
            state.SkipWithError("the first batch never showed");
            break;
        }
        state.PauseTiming();
        app.headless.stage().removeChild(*list);
        list.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchToListModeFirstBatchShown)->Unit(benchmark::kMillisecond);

// Arg 0: "review", 2,000 found; arg 1: a text no note holds.
void BM_SearchFirstBatchSent(benchmark::State& state)
{
    ListModeApp app;
    if (!app.skins->ok()) {
        state.SkipWithError("no app folder: build the app first or set BRISLOOM_ASSETS");
        return;
    }
    auto list = platform::make<app::ListModeWin>();
    app.headless.stage().addChild(list);
    if (!bench::spinUntil([&] { return list->webListPanel()->ready(); })) {
        state.SkipWithError("the page never reported ready");
        return;
    }
    const QString key = state.range(0) == 0 ? QStringLiteral("review") : QStringLiteral("不存在的词");
    for (auto _ : state) {
        list->searchKey(key);
        state.PauseTiming();
        // The engine takes the batches as they come.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (state.range(0) == 0 && !ListModeApp::rowsShown(*list, app::ListModeWin::kPageLength))
        state.SkipWithError("the search's first batch never showed");
    app.headless.stage().removeChild(*list);
}
BENCHMARK(BM_SearchFirstBatchSent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
