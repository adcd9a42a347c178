/*
 * Checks the Files helpers against real temporary folders: atomic writes, immediate and deferred
 * reads, listing, removal, copy and move. Most tests look at the disk afterwards as well as at the
 * returned value, because a failed operation must leave the old content and no debris. Deferred
 * calls are checked twice, once right after the call for no result and once after waiting for it.
 */
#include "platform/io/Files.h"

#include "support/WaitFor.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using platform::ExistingTarget;
using platform::Files;
using platform::FolderEntry;
using platform::ParentFolders;

namespace {

// Hidden and system entries are included so that leftover temp files and dangling links are seen
// as well.
QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Caps the size of any file this process writes, the way a full disk would stop a write; unlike a
// read-only folder it also holds for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Passing the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
        // the write fails with an error instead, so this has to come before the limit is set.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard one stays, since without privileges it could
        // not be raised again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal handler returns, so there is no moment with a low
        // limit and a deadly signal.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

class FilesTest : public ::testing::Test
{
protected:
    TempFolder m_tmp;
};

TEST_F(FilesTest, AtomicWriteCreatesAndReplacesWithExactlyTheNewBytes)
{
    const QString path = m_tmp.filePath("a.qxf");
    ASSERT_TRUE(Files::writeAtomic(path, QByteArray("a much longer first version")));
    // The second content is shorter on purpose: overwriting in place without truncation would
    // leave the tail of the first.
    ASSERT_TRUE(Files::writeAtomic(path, QByteArray("short")));
    EXPECT_EQ(m_tmp.read("a.qxf"), QByteArray("short"));
    EXPECT_EQ(names(m_tmp.path()), QStringList{"a.qxf"}) << "no temp file may stay behind";
}

TEST_F(FilesTest, AtomicWriteMakesMissingParentFoldersOnlyWhenAsked)
{
    const QString path = m_tmp.filePath("wwwSource/js/page.js");
    EXPECT_FALSE(Files::writeAtomic(path, "x", ParentFolders::Require));
    // The refused write must not have made even the first missing folder.
    EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath("wwwSource")));
    EXPECT_TRUE(Files::writeAtomic(path, "x", ParentFolders::Create));
    EXPECT_EQ(m_tmp.read("wwwSource/js/page.js"), QByteArray("x"));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileReadableAndNoTempFile)
{
    m_tmp.write("a.qxf", "old notes");
    {
        // 64 KiB against a limit of 4096 bytes makes the write fail partway, not at opening. The
        // block ends the limit before anything else is written.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(Files::writeAtomic(m_tmp.filePath("a.qxf"), QByteArray(64 * 1024, 'n')));
    }
    EXPECT_EQ(m_tmp.read("a.qxf"), QByteArray("old notes"));
    EXPECT_EQ(names(m_tmp.path()), QStringList{"a.qxf"});
}

TEST_F(FilesTest, WritingOverAFolderFailsAndKeepsTheFolder)
{
    m_tmp.write("QxFile/a.qxf", "notes");
    EXPECT_FALSE(Files::writeAtomic(m_tmp.filePath("QxFile"), "x"));
    EXPECT_EQ(m_tmp.read("QxFile/a.qxf"), QByteArray("notes"));
}

TEST_F(FilesTest, ReadsCompleteOnALaterTurnOfTheEventLoop)
{
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    m_tmp.write("bytes.bin", QByteArray("\x00\x01\xff", 3));
    m_tmp.write("text.txt", "上次同步:2024-3-5");

    // The outer optional tells whether the callback ran, the inner one whether the read succeeded.
    std::optional<std::optional<QByteArray>> bytes;
    std::optional<std::optional<QString>> text;
    Files::readBytes(m_tmp.filePath("bytes.bin"), [&](std::optional<QByteArray> b) { bytes = b; });
    Files::readText(m_tmp.filePath("text.txt"), [&](std::optional<QString> t) { text = t; });
    EXPECT_FALSE(bytes.has_value());
    EXPECT_FALSE(text.has_value());

    ASSERT_TRUE(waitFor([&] { return bytes && text; }));
    EXPECT_EQ(*bytes, QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(*text, QString("上次同步:2024-3-5"));
}

TEST_F(FilesTest, ReadsOfWhatIsNotAReadableFileReportNone)
{
    m_tmp.write("folder/inside.txt", "x");
    for (const QString name : {"missing.txt", "folder"}) {
        EXPECT_EQ(Files::readBytesNow(m_tmp.filePath(name)), std::nullopt) << name.toStdString();
        bool called = false;
        // Starts with a value, so that the none checked below must have come from the callback.
        std::optional<QString> text = "unset";
        Files::readText(m_tmp.filePath(name), [&](std::optional<QString> t) {
            called = true;
            text = t;
        });
        ASSERT_TRUE(waitFor([&] { return called; }));
        EXPECT_EQ(text, std::nullopt) << name.toStdString();
    }
}

TEST_F(FilesTest, ListingGivesEveryEntryByNameWithItsHiddenAndFolderFlags)
{
    // Written out of order, so a listing in creation order would fail the comparison.
    m_tmp.write("QxFile/b.qxf", "b");
    m_tmp.write("QxFile/a.qxf", "a");
    m_tmp.write("QxFile/.trash", "t");
    m_tmp.write("QxFile/sub/x", "x");

    const auto entries = Files::list(m_tmp.filePath("QxFile"));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4u);
    // Each row is name, folder flag, hidden flag. The dot sorts ".trash" first, and "sub" comes
    // last by its name, not because folders are grouped.
    const std::vector<std::tuple<QString, bool, bool>> expected = {
        {".trash", false, true}, {"a.qxf", false, false}, {"b.qxf", false, false}, {"sub", true, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FolderEntry& entry = (*entries)[i];
        EXPECT_EQ(entry.name, std::get<0>(expected[i]));
        EXPECT_EQ(entry.path, m_tmp.filePath("QxFile/" + entry.name));
        EXPECT_EQ(entry.folder, std::get<1>(expected[i])) << entry.name.toStdString();
        EXPECT_EQ(entry.hidden, std::get<2>(expected[i])) << entry.name.toStdString();
    }

    // A missing folder and a plain file both give none, which a caller can tell from an empty
    // list.
    EXPECT_EQ(Files::list(m_tmp.filePath("missing")), std::nullopt);
    EXPECT_EQ(Files::list(m_tmp.filePath("QxFile/a.qxf")), std::nullopt);
}

TEST_F(FilesTest, AsynchronousListingReportsLater)
{
    m_tmp.write("QxFile/a.qxf", "a");
    std::optional<std::optional<std::vector<FolderEntry>>> listed;
    Files::listLater(m_tmp.filePath("QxFile"), [&](auto entries) { listed = std::move(entries); });
    EXPECT_FALSE(listed.has_value());
    ASSERT_TRUE(waitFor([&] { return listed.has_value(); }));
    ASSERT_TRUE(listed->has_value());
    ASSERT_EQ((*listed)->size(), 1u);
    EXPECT_EQ((**listed)[0].name, "a.qxf");
}

TEST_F(FilesTest, RemovingATreeRemovesLinksInItAndNeverWhatTheyPointAt)
{
    m_tmp.write("outside/keep.txt", "keep");
    m_tmp.write("tree/a/b.txt", "b");
    // Three kinds of link are covered: to a folder, one level down in the tree, to a file, and to
    // nothing. Following the first during removal would delete keep.txt.
    ASSERT_TRUE(QFile::link(m_tmp.filePath("outside"), m_tmp.filePath("tree/a/toFolder")));
    ASSERT_TRUE(QFile::link(m_tmp.filePath("outside/keep.txt"), m_tmp.filePath("tree/toFile")));
    ASSERT_TRUE(QFile::link(m_tmp.filePath("nowhere"), m_tmp.filePath("tree/dangling")));

    EXPECT_TRUE(Files::remove(m_tmp.filePath("tree")));
    EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath("tree")));
    EXPECT_EQ(m_tmp.read("outside/keep.txt"), QByteArray("keep"));
}

TEST_F(FilesTest, RemovingALinkToAFolderRemovesTheLinkOnly)
{
    m_tmp.write("outside/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(m_tmp.filePath("outside"), m_tmp.filePath("link")));
    ASSERT_TRUE(QFile::link(m_tmp.filePath("nowhere"), m_tmp.filePath("dangling")));
    // Existence is judged by the link's target, so a dangling link counts as absent. It can still
    // be removed below, which means that remove cannot use this answer as its precondition.
    EXPECT_FALSE(Files::exists(m_tmp.filePath("dangling")));

    EXPECT_TRUE(Files::remove(m_tmp.filePath("link")));
    EXPECT_TRUE(Files::remove(m_tmp.filePath("dangling")));
    EXPECT_EQ(names(m_tmp.path()), QStringList{"outside"});
    EXPECT_EQ(m_tmp.read("outside/keep.txt"), QByteArray("keep"));
    EXPECT_FALSE(Files::remove(m_tmp.filePath("missing")));
}

TEST_F(FilesTest, CopyAndMoveHonourAnExistingTarget)
{
    struct Case
    {
        const char* what;
        // Copy and move share one signature, so both run through the same steps and differ only in
        // whether the source survives.
        bool (*operation)(const QString&, const QString&, ExistingTarget);
        bool sourceStays;
    };
    const std::vector<Case> cases = {{"copy", &Files::copy, true}, {"move", &Files::move, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own folder, because the steps change and consume the files.
        TempFolder tmp;
        const QString from = tmp.write("from.qxf", "new");
        const QString to = tmp.write("to.qxf", "old and longer");

        // A refused call must leave both files as they were; a move must not drop its source.
        EXPECT_FALSE(c.operation(from, to, ExistingTarget::Keep));
        EXPECT_EQ(tmp.read("to.qxf"), QByteArray("old and longer"));
        EXPECT_EQ(tmp.read("from.qxf"), QByteArray("new"));

        EXPECT_TRUE(c.operation(from, to, ExistingTarget::Replace));
        EXPECT_EQ(tmp.read("to.qxf"), QByteArray("new"));
        EXPECT_EQ(QFileInfo::exists(from), c.sourceStays);

        // The source is now the former target, since a move has already taken the first file away.
        // Keep does not stand in the way of a new name.
        EXPECT_TRUE(c.operation(to, tmp.filePath("fresh.qxf"), ExistingTarget::Keep));
        EXPECT_EQ(tmp.read("fresh.qxf"), QByteArray("new"));

        // Even with Replace, a missing source must fail without creating the target.
        EXPECT_FALSE(c.operation(tmp.filePath("missing"), tmp.filePath("x"), ExistingTarget::Replace));
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath("x")));
    }
}

TEST_F(FilesTest, CopyingAFolderIsRefused)
{
    m_tmp.write("folder/a", "a");
    EXPECT_FALSE(Files::copy(m_tmp.filePath("folder"), m_tmp.filePath("copy"), ExistingTarget::Replace));
    // Not even an empty folder may be left at the target.
    EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath("copy")));
}

} // namespace
