/*
 * Checks how log records are laid out, when a full log moves to its backup, and what install()
 * changes. A record is a JSON head line, the message and an empty line, each ended by CR LF. The
 * tests run on a virtual clock set to a fixed time and write into a temp folder, so whole files
 * can be compared byte for byte. Apart from the first test, which goes through the static
 * LogSystem, each builds its own LogManager after the folder is set.
 */
#include "logSystem/LogManager.h"

#include "logSystem/LogSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using logSystem::LogManager;
using logSystem::LogSystem;
using platform::Clock;
using platform::Folders;
using platform::TraceCapture;

namespace {

// The unit of install()'s limit argument: with 1, a log of 1048576 bytes is full.
constexpr qsizetype kMegabyte = 1048576;

class LogManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Folders::setDocumentsFolder(documents.path());
        Clock::useVirtual();
        // Months count from zero and the log pads no digits, so this time is written as "2014-2-3
        // 9:5:7".
        Clock::setWallTime(platform::Date(2014, 1, 3, 9, 5, 7).time());
    }
    void TearDown() override
    {
        Clock::useReal();
        Folders::setDocumentsFolder({});
        // Drops the app's singletons too, so that none carries this test's folder into the next
        // one.
        resetApp();
    }

    // A log that does not exist reads as "missing", which no record can equal.
    QByteArray log() const { return documents.read("log.txt").value_or("missing"); }
    // The head line of the only record in the log.
    QJsonObject head() const { return QJsonDocument::fromJson(log().split('\r').first()).object(); }

    TempFolder documents;
};

TEST_F(LogManagerTest, TheFirstRecordMakesTheLogInTheDocumentsFolder)
{
    // LogSystem is static, so the app state is reset once the temp folder is set, before the first
    // record is written.
    resetApp();
    TraceCapture traces;
    LogSystem::info("打开文件", "calendar::DataManage");
    // Level 5 is what a record gets when the caller gives none.
    EXPECT_EQ(log(), QByteArray(R"({"Class":"calendar::DataManage","Date":"2014-2-3 9:5:7","Level":5})") +
                         "\r\n打开文件\r\n\r\n");
    EXPECT_EQ(traces.lines(), QStringList{"打开文件 2014-2-3 9:5:7 calendar::DataManage"});
}

TEST_F(LogManagerTest, RecordsFollowOneAnotherWithAnEmptyLineBetween)
{
    LogManager manager;
    manager.debugTrace = false;
    TraceCapture traces;
    manager.addLog("one", "a::B");
    // One second on, so the second record is stamped 9:5:8.
    Clock::advance(1000);
    // The message's own line break is kept as it is, so one record can span several lines.
    manager.addLog("two\r\nlines", "a::C", 1);
    EXPECT_EQ(log(), QByteArray(R"({"Class":"a::B","Date":"2014-2-3 9:5:7","Level":5})") + "\r\none\r\n\r\n" +
                         R"({"Class":"a::C","Date":"2014-2-3 9:5:8","Level":1})" +
                         "\r\ntwo\r\nlines\r\n\r\n");
    EXPECT_TRUE(traces.lines().isEmpty());
}

TEST_F(LogManagerTest, LevelsStayWithinZeroToNine)
{
    struct Case
    {
        int level;
        int written;
    };
    for (const Case c : std::vector<Case>{{12, 9}, {9, 9}, {0, 0}, {-3, 0}}) {
        // Emptied for each case, because head() reads the first record in the file.
        documents.write("log.txt", "");
        LogManager manager;
        manager.debugTrace = false;
        manager.addLog("m", "a::B", c.level);
        // A head without a level would give -1, which matches none of the expected values.
        EXPECT_EQ(head().value("Level").toInt(-1), c.written) << c.level;
    }
}

// The size is checked before the new record is added: at 2097151 bytes the record is still
// appended and takes the file past the limit, at 2097152 the old log moves away first.
TEST_F(LogManagerTest, ALogAtItsLimitMovesToTheBackup)
{
    struct Case
    {
        const char* name;
        qsizetype size;
        bool rolls;
    };
    const std::vector<Case> cases = {
        {"one byte short", 2 * kMegabyte - 1, false},
        {"exactly the limit", 2 * kMegabyte, true},
    };
    for (const Case& c : cases) {
        const QByteArray old(c.size, 'o');
        documents.write("log.txt", old);
        // An earlier backup is there from the start, to show that rolling replaces it and not
        // rolling leaves it alone.
        documents.write("log.txtb", "older generation");
        LogManager manager;
        manager.debugTrace = false;
        manager.addLog("new", "a::B");
        const QByteArray record =
            QByteArray(R"({"Class":"a::B","Date":"2014-2-3 9:5:7","Level":5})") + "\r\nnew\r\n\r\n";
        if (c.rolls) {
            EXPECT_EQ(log(), record) << c.name;
            EXPECT_EQ(documents.read("log.txtb"), old) << c.name;
        } else {
            EXPECT_EQ(log(), old + record) << c.name;
            EXPECT_EQ(documents.read("log.txtb"), QByteArray("older generation")) << c.name;
        }
    }
}

TEST_F(LogManagerTest, InstallMovesTheLogAndSetsTheLimit)
{
    TempFolder elsewhere;
    LogManager manager;
    manager.debugTrace = false;
    // The folder is given as a file URL, yet localPath and fileBak come out as plain paths.
    manager.install(platform::Paths::toFileUrl(elsewhere.path()), "http://127.0.0.1:1/log", 1);
    EXPECT_EQ(manager.localPath, elsewhere.filePath("log.txt"));
    EXPECT_EQ(manager.fileBak, elsewhere.filePath("log.txtb"));
    EXPECT_EQ(manager.upUrl, "http://127.0.0.1:1/log");

    // Exactly the new limit of one megabyte, half the default, so the next record rolls the log.
    elsewhere.write("log.txt", QByteArray(kMegabyte, 'o'));
    manager.addLog("new", "a::B");
    EXPECT_EQ(elsewhere.read("log.txtb"), QByteArray(kMegabyte, 'o'));
    EXPECT_EQ(documents.read("log.txt"), std::nullopt);

    // Empty arguments keep the folder and the upload address already set.
    manager.install({}, {}, 2);
    EXPECT_EQ(manager.localPath, elsewhere.filePath("log.txt"));
    EXPECT_EQ(manager.upUrl, "http://127.0.0.1:1/log");
}

TEST_F(LogManagerTest, ALogThatCannotBeWrittenDropsTheRecord)
{
    // A file stands where the log's folder should be, so log.txt cannot be created below it.
    documents.write("plain", "a file, not a folder");
    LogManager manager;
    manager.install(documents.filePath("plain"));
    TraceCapture traces;
    manager.addLog("lost", "a::B");
    // The error is the sole trace: the lost record is not traced, and addLog() returns normally.
    EXPECT_EQ(traces.lines(), QStringList{"缓存文件写入出错"});
}

} // namespace
