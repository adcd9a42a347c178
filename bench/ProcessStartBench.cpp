// Process start to the first painted home screen, both as real processes on the offscreen platform:
// - the app's own start (HomeScreenChild) on a documents folder whose remembered, open note file holds
//   1,000 notes, its first run already done, until its window has painted the month grid with the
//   notebook's bars;
// - the floor: an empty Qt application (EmptyWindowChild) until its one window has painted.
// Each iteration starts the child and stops the clock when the child says so on its output; the
// child's exit stays out of the figure.
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR). Take several runs (--benchmark_repetitions) on a quiet machine.

#include "AssetsFolder.h"
#include "BenchApp.h"
#include "NoteBook.h"

#include "app/AppContext.h"
#include "app/BrisloomP.h"
#include "app/data/GlobalFile.h"
#include "calendar/data/DataManage.h"
#include "platform/core/Make.h"
#include "platform/io/Folders.h"
#include "platform/mvc/Facade.h"
#include "platform/testing/HeadlessStage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// Real milliseconds: a child that takes longer has hung.
constexpr int kChildBound = 60000;
// Nothing listens there: the start's update check fails at once and nothing leaves the machine.
const QString kNoServer = QStringLiteral("http://127.0.0.1");

// The documents and storage folders of a notebook of 1,000 notes that a first start has already made
// and remembered, prepared once per process by the app itself on a headless stage.
class PreparedFolders
{
public:
    static const PreparedFolders& get()
    {
        static const PreparedFolders folders;
        return folders;
    }

    QString docs() const { return m_root.filePath(QStringLiteral("docs")); }
    QString storage() const { return m_root.filePath(QStringLiteral("storage")); }
    // Why the folders could not be made; none when they are ready.
    const std::optional<QString>& error() const { return m_error; }

private:
    PreparedFolders() { m_error = prepare(); }

    std::optional<QString> prepare()
    {
        bench::application();
        if (!QFileInfo(assetsFolder() + QStringLiteral("/face/default/skin.xml")).isFile())
            return QStringLiteral("no app folder: build the app first or set BRISLOOM_ASSETS");
        platform::Folders::setInstallFolder(assetsFolder());
        platform::Folders::setDocumentsFolder(docs());
        platform::Folders::setStorageFolder(storage());
        std::optional<QString> error;
        {
            platform::HeadlessStage headless;
            headless.stage().addChild(platform::make<app::BrisloomP>());
            const QDeadlineTimer deadline(kChildBound);
            while (!bench::noteFileOpen() && !deadline.hasExpired()) {
                headless.advance(20);
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            if (!bench::noteFileOpen()) {
                error = QStringLiteral("the first start opened no note file");
            } else {
                calendar::DataManage::getInstance().setMainData(bench::thousandNotes());
                if (!app::GlobalFile::getInstance().saveFile())
                    error = QStringLiteral("the notebook could not be saved");
            }
            headless.stage().removeChildren();
            platform::Facade::resetForTests();
            app::AppContext::reset();
        }
        platform::Folders::reset();
        return error;
    }

    QTemporaryDir m_root;
    std::optional<QString> m_error;
};

struct Run
{
    qint64 nanoseconds = 0;
    QByteArray said;
    std::optional<QString> error;
};

// One start of the child, timed until its first line.
Run startChild(const QString& program, const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    Run run;
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments, QIODevice::ReadOnly);
    const QDeadlineTimer deadline(kChildBound);
    while (!child.canReadLine() && child.state() != QProcess::NotRunning && !deadline.hasExpired())
        child.waitForReadyRead(int(deadline.remainingTime()));
    run.nanoseconds = clock.nsecsElapsed();
    if (!child.canReadLine()) {
        child.kill();
        child.waitForFinished();
        // What the child traced tells why; its trace stays out of a good run's output.
        run.error = QStringLiteral("%1 said nothing (%2): %3")
                        .arg(program, child.errorString(), QString::fromLocal8Bit(child.readAllStandardError()));
        return run;
    }
    run.said = child.readLine().trimmed();
    if (!child.waitForFinished(kChildBound)) {
        run.error = QStringLiteral("%1 did not quit").arg(program);
        child.kill();
        child.waitForFinished();
    }
    return run;
}

// The child's line: its word, what it showed, then the milliseconds it spent from main() on.
struct Said
{
    QList<QByteArray> shown;
    double inMainMs = 0;
};

std::optional<Said> parse(const QByteArray& line, const QByteArray& word)
{
    QList<QByteArray> words = line.split(' ');
    bool number = false;
    const double inMainMs = words.size() >= 2 ? words.last().toDouble(&number) : 0;
    if (!number || words.first() != word)
        return std::nullopt;
    return Said{words.mid(1, words.size() - 2), inMainMs};
}

// Check tells what is wrong with what the child showed, if anything.
template <class Check>
void timeStarts(benchmark::State& state, const QString& program, const QStringList& arguments,
                const QByteArray& word, Check check)
{
    double inMainMs = 0;
    for (auto _ : state) {
        const Run run = startChild(program, arguments);
        const std::optional<Said> said = run.error ? std::nullopt : parse(run.said, word);
        const std::optional<QString> wrong =
            run.error ? run.error
            : said    ? check(said->shown)
                      : QStringLiteral("%1 said: %2").arg(program, QString::fromUtf8(run.said));
        if (wrong) {
            state.SkipWithError(qPrintable(*wrong));
            return;
        }
        inMainMs += said->inMainMs;
        state.SetIterationTime(double(run.nanoseconds) / 1e9);
    }
    // The rest of the time is the process's making and its libraries' loading.
    state.counters["main_ms"] = benchmark::Counter(inMainMs, benchmark::Counter::kAvgIterations);
}

void BM_ProcessStartToHomeScreen(benchmark::State& state)
{
    const PreparedFolders& folders = PreparedFolders::get();
    if (folders.error()) {
        state.SkipWithError(qPrintable(*folders.error()));
        return;
    }
    const QStringList arguments{QStringLiteral("--install-dir"), assetsFolder(),
                                QStringLiteral("--documents-dir"), folders.docs(),
                                QStringLiteral("--storage-dir"), folders.storage(),
                                QStringLiteral("--server"), kNoServer,
                                QStringLiteral("--update-server"), kNoServer};
    int bars = 0;
    // "home <notes> <bars> <ms>"
    timeStarts(state, QStringLiteral(HOME_SCREEN_CHILD), arguments, "home", [&](const QList<QByteArray>& shown) {
        if (shown.size() != 2 || shown[0].toInt() != bench::kNotes)
            return std::optional<QString>(QStringLiteral("the home screen showed another notebook: ") +
                                          QString::fromUtf8(shown.join(' ')));
        bars = shown[1].toInt();
        return std::optional<QString>();
    });
    state.counters["notes"] = bench::kNotes;
    state.counters["bars"] = bars;
}
BENCHMARK(BM_ProcessStartToHomeScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessStartEmptyWindow(benchmark::State& state)
{
    // "painted <ms>"
    timeStarts(state, QStringLiteral(EMPTY_WINDOW_CHILD), {}, "painted",
               [](const QList<QByteArray>&) { return std::optional<QString>(); });
}
BENCHMARK(BM_ProcessStartEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
