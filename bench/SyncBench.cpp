// A sync of a 2,000-note file against the fake file server on loopback: the real loader, a real
// documents folder, the app's own sync helper, conflict resolver and note file.
#include "BenchApp.h"
#include "_public/_ui/ButtonId.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "e2e/SyncFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNotes = 2000;

// The test fixture's world with the screens' own questions, driven from the benchmark.
class World : public SyncFixture
{
public:
    World() : SyncFixture(Questions::Screens) { SetUp(); }
    ~World() override { TearDown(); }
    void TestBody() override {}

    static std::vector<NoteSpec> notes(int changedFrom, int changedTo, const QString& change)
    {
        std::vector<NoteSpec> list;
        list.reserve(kNotes);
        for (int i = 1; i <= kNotes; ++i) {
            const bool changed = i >= changedFrom && i < changedTo;
            list.push_back({QString::number(i), QStringLiteral("记事 %1").arg(i) + (changed ? change : QString()),
                            QStringLiteral("今天下午三点开会，带上资料 #%1").arg(i % 97), 1});
        }
        return list;
    }

    // Both copies synchronised at version 5.
    void synchronised()
    {
        const auto all = notes(0, 0, {});
        putServer(all, version(5));
        openLocal(archive(all, version(5), share(version(5))));
    }

    // A note typed here: saved at once, the version raised.
    static void typeOne()
    {
        auto note = std::make_shared<calendar::XmlObj>();
        note->id = QString::number(calendar::XmlObj::getIndex());
        note->title = QStringLiteral("新记事");
        note->status = calendar::XmlObj::ADD;
        note->startDate = platform::Date(2014, 2, 10);
        note->endDate = platform::Date(2014, 2, 10);
        calendar::DataManage::getInstance().changeData(note);
    }

    // Ten notes changed here, ten others on the other phone, since the sync at version 5.
    void changedOnBothSides()
    {
        putServer(notes(11, 21, QStringLiteral(" 云端")), version(7));
        openLocal(archive(notes(1, 11, QStringLiteral(" 本地")), version(8), share(version(5))));
    }

    bool syncOnce() { return sync() == app::CheckUpdateEvent::CHECK_COMPLETE; }

    // The hand merge with every row kept: each server version of a pair joins under a fresh id.
    bool mergeOnce()
    {
        if (sync() != QLatin1String("alert"))
            return false;
        phone::PhAlert::current()->choose(pub::ButtonId::USER);
        if (!waitFor([&] { return mergeWin() != nullptr; }))
            return false;
        const auto win = mergeWin();
        m_ends.clear();
        win->enter();
        return waitFor([&] { return !m_ends.isEmpty(); }) && m_ends.first() == app::CheckUpdateEvent::CHECK_COMPLETE &&
               uploads() > 0;
    }
};

void BM_SyncOnlyLocalChanges(benchmark::State& state)
{
    bench::application();
    World world;
    world.synchronised();
    for (auto _ : state) {
        state.PauseTiming();
        World::typeOne();
        state.ResumeTiming();
        if (!world.syncOnce()) {
            state.SkipWithError("the sync did not complete");
            break;
        }
    }
}
BENCHMARK(BM_SyncOnlyLocalChanges)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SyncMerge(benchmark::State& state)
{
    bench::application();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->changedOnBothSides();
        state.ResumeTiming();
        const bool merged = world->mergeOnce();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
        if (!merged) {
            state.SkipWithError("the merge did not complete");
            break;
        }
    }
}
BENCHMARK(BM_SyncMerge)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
