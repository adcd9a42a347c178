#include "_public/_device/WriteFile.h"

#include "platform/codec/Zlib.h"
#include "platform/core/Trace.h"
#include "platform/io/Paths.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using platform::TraceCapture;
using pub::WriteFile;

namespace {

class WriteFileTest : public ::testing::Test
{
protected:
    WriteFile& files = WriteFile::getInstance();
    TempFolder temp;
};

TEST_F(WriteFileTest, WriteByteLeavesExactlyTheNewBytes)
{
    const QString path = temp.write("QxFile/a.qxf", QByteArray(5000, 'o'));
    EXPECT_TRUE(files.writeByte(path, "new"));
    EXPECT_EQ(temp.read("QxFile/a.qxf"), QByteArray("new"));
}

TEST_F(WriteFileTest, WriteByteMakesTheMissingFolderAndTakesFileUrls)
{
    EXPECT_TRUE(files.writeByte(platform::Paths::toFileUrl(temp.filePath("QxFile/新建日程.qxf")), "abc"));
    EXPECT_EQ(temp.read("QxFile/新建日程.qxf"), QByteArray("abc"));
}

TEST_F(WriteFileTest, WriteByteCanCompress)
{
    const QByteArray bytes(3000, 'z');
    EXPECT_TRUE(files.writeByte(temp.filePath("c.bin"), bytes, WriteFile::Compress::Yes));
    const std::optional<QByteArray> written = temp.read("c.bin");
    ASSERT_TRUE(written);
    EXPECT_EQ(platform::Zlib::uncompress(*written, 1 << 20), bytes);
}

TEST_F(WriteFileTest, AFailedWriteByteIsReportedAndTraced)
{
    temp.write("plain", "a file, not a folder");
    for (const QString& path :
         {temp.filePath("plain/a.qxf"), QStringLiteral("file://elsewhere/a.qxf"), QString()}) {
        TraceCapture traces;
        EXPECT_FALSE(files.writeByte(path, "abc")) << path.toStdString();
        EXPECT_EQ(traces.lines(), QStringList{"数据写入失败"}) << path.toStdString();
    }
}

// A write cut short by the file-size limit (which holds for root too) must leave the old file whole.
TEST_F(WriteFileTest, AWriteCutShortLeavesTheOldFileWhole)
{
    const QByteArray old(1000, 'o');
    const QString path = temp.write("QxFile/a.qxf", old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    bool written = true;
    {
        TraceCapture traces;
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        written = files.writeByte(path, QByteArray(256 * 1024, 'n'));
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(temp.read("QxFile/a.qxf"), old);
    EXPECT_EQ(QDir(temp.filePath("QxFile")).entryList(QDir::Files), QStringList{"a.qxf"});
}

TEST_F(WriteFileTest, TextsInUtf8AndTheLegacyCodePage)
{
    EXPECT_TRUE(files.writeTxt(temp.filePath("u.txt"), "中文"));
    EXPECT_EQ(temp.read("u.txt"), QByteArray("\xE4\xB8\xAD\xE6\x96\x87"));
    EXPECT_EQ(files.readTxt(temp.filePath("u.txt")), "中文");

    EXPECT_TRUE(files.writeTxt(temp.filePath("a.txt"), "中文", WriteFile::TextEncoding::Ansi));
    EXPECT_EQ(temp.read("a.txt"), QByteArray("\xD6\xD0\xCE\xC4"));
}

TEST_F(WriteFileTest, ReadingAMissingFileGivesTheEmptyText)
{
    TraceCapture traces;
    EXPECT_EQ(files.readTxt(temp.filePath("none.txt")), QString());
    EXPECT_EQ(
        traces.lines(),
        QStringList({"未找到路径:" + platform::Paths::toFileUrl(temp.filePath("none.txt")), "文件读取失败"}));
}

TEST_F(WriteFileTest, AFailedTextWriteIsFalse)
{
    temp.write("plain", "");
    TraceCapture traces;
    EXPECT_FALSE(files.writeTxt(temp.filePath("plain/u.txt"), "x"));
    EXPECT_EQ(traces.lines(), QStringList{"文件写入出错"});
}

TEST_F(WriteFileTest, CreateFolder)
{
    const QString made = files.createFolder(temp.path(), "QxFile");
    EXPECT_EQ(made, QDir::toNativeSeparators(temp.filePath("QxFile")));
    EXPECT_TRUE(QFileInfo(made).isDir());
    temp.write("QxFile/keep.qxf", "k");
    EXPECT_EQ(files.createFolder(temp.path(), "QxFile"), made);
    EXPECT_EQ(temp.read("QxFile/keep.qxf"), QByteArray("k"));

    EXPECT_EQ(files.createFolder(temp.filePath("missing"), "QxFile"), QString());
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("missing")));
    EXPECT_EQ(files.createFolder(temp.filePath("QxFile"), "../../outside"), QString());
}

TEST_F(WriteFileTest, DelFileDeletesFilesOnly)
{
    temp.write("QxFile/a.qxf", "a");
    files.delFile(temp.filePath("QxFile/a.qxf"));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("QxFile/a.qxf")));

    temp.write("QxFile/b.qxf", "b");
    files.delFile(temp.filePath("QxFile"));
    EXPECT_EQ(temp.read("QxFile/b.qxf"), QByteArray("b"));
    files.delFile(temp.filePath("QxFile/none.qxf"));
}

TEST_F(WriteFileTest, ControlFileCopiesAndMovesLater)
{
    const QString from = temp.write("from.txt", "content");
    temp.write("copy.txt", "old");
    QStringList log;
    files.controlFile(
        from, temp.filePath("copy.txt"), WriteFile::Transfer::Copy,
        [&](const QString& message) { log << message; }, [&] { log << "copied"; });
    EXPECT_TRUE(log.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !log.isEmpty(); }));
    EXPECT_EQ(temp.read("copy.txt"), QByteArray("content"));

    files.controlFile(from, temp.filePath("moved.txt"), WriteFile::Transfer::Move, {},
                      [&] { log << "moved"; });
    ASSERT_TRUE(waitFor([&] { return log.size() == 2; }));
    EXPECT_EQ(log, QStringList({"copied", "moved"}));
    EXPECT_EQ(temp.read("moved.txt"), QByteArray("content"));
    EXPECT_FALSE(QFileInfo::exists(from));
}

TEST_F(WriteFileTest, ControlFileReportsWhatFailed)
{
    const QString from = temp.filePath("none.txt");
    const QString to = temp.write("to.txt", "kept");
    QStringList errors;
    bool completed = false;
    for (const WriteFile::Transfer transfer : {WriteFile::Transfer::Copy, WriteFile::Transfer::Move})
        files.controlFile(
            from, to, transfer, [&](const QString& message) { errors << message; },
            [&] { completed = true; });
    ASSERT_TRUE(waitFor([&] { return errors.size() == 2; }));
    EXPECT_EQ(errors,
              QStringList({"文件复制出错/n从:" + from + "到" + to, "文件移动出错/n从:" + from + "到" + to}));
    EXPECT_FALSE(completed);

    temp.write("from.txt", "new");
    files.controlFile(
        temp.filePath("from.txt"), to, WriteFile::Transfer::Copy,
        [&](const QString& message) { errors << message; }, {}, platform::ExistingTarget::Keep);
    ASSERT_TRUE(waitFor([&] { return errors.size() == 3; }));
    EXPECT_EQ(temp.read("to.txt"), QByteArray("kept"));
}

} // namespace
