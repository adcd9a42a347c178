/*
 * Runs a file's synchronisation end to end against a fake server and checks what is left on disk,
 * in the open model, in the sync record and on the server. Table tests restart the fixture for
 * each row, open a local archive, place a server copy or a fault, start the sync, and wait until
 * an end event lands in m_ends or an alert shows. Faults and hangs are set after the file is
 * opened and before the request they concern is sent. The switch tests add a stage: another file
 * becomes the open one while a request is held back, and the late answer must not touch it.
 */
#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalSet.h"
#include "e2e/SyncFixture.h"
#include "platform/io/PendingIo.h"

#include <functional>
#include <optional>
#include <vector>

using app::CheckUpdateEvent;
using app::GlobalFile;

namespace {

// Note 1 is the same on both sides, so notes 2 and 3 are what tells which side's notes ended up in
// the model or on the server.
const std::vector<NoteSpec> kLocalNotes = {{"1", "买菜"}, {"2", "开会", "三楼"}};
const std::vector<NoteSpec> kServerNotes = {{"1", "买菜"}, {"3", "看牙"}};

} // namespace

// synced() looks up the open file at each call. After a switch it therefore gives the record of
// the file open now, not of the one whose sync was started.
class SyncBagTest : public SyncFixture
{
protected:
    // The open file's own record of its last sync.
    static QString synced() { return open()->shareData()->synchroTime; }
};

// The choice rests on the local version, the version recorded at the last sync and the server's
// version. If the local text still equals the record and the server's counter is higher, the copy
// is downloaded; if the server still equals the record, the local file is uploaded; if both have
// moved on, the user is asked.
TEST_F(SyncBagTest, DecidesByTheThreeVersions)
{
    struct Case
    {
        const char* name;
        // The open file's "v.txt"; none: the file has none.
        std::optional<qint64> local;
        // None gives an empty text in the share record, which marks a file that was never
        // synchronised.
        std::optional<qint64> synced;
        // The server copy's "v.txt"; none: no copy.
        std::optional<QString> server;
        // "checkComplete", or "alert" for the conflict choice.
        QString end;
        // Both flags false means nothing had to be sent when the end is "checkComplete", and that
        // no side has been chosen yet when it is "alert".
        bool upload;
        bool download;
    };
    // Local 8, record 5 and server 5 upload, since the server has not moved since the last sync.
    // Local 8, record 5 and server 6 ask, although 8 is higher than 6: the server's 6 is a change
    // this file has never seen, and an upload would lose it.
    const std::vector<Case> cases = {
        {"unchanged on both sides", 5, 5, version(5), "checkComplete", false, false},
        {"never synchronised, no copy", 5, std::nullopt, std::nullopt, "checkComplete", true, false},
        {"changed only on the server", 5, 5, version(8), "checkComplete", false, true},
        {"changed only locally", 8, 5, version(5), "checkComplete", true, false},
        // Counters are compared as the whole numbers they are, past 32 bits too.
        {"changed only on the server, large counters", 2147483648, 2147483648, version(4294967296),
         "checkComplete", false, true},
        {"server counter lower than the local one", 8, 3, version(6), "alert", false, false},
        {"changed on both sides", 8, 5, version(7), "alert", false, false},
        // A file never synchronised is not uploaded over a copy that exists.
        {"never synchronised, older copy", 8, std::nullopt, version(3), "alert", false, false},
        {"never synchronised, newer copy", 3, std::nullopt, version(8), "alert", false, false},
        {"never synchronised, no version of its own", std::nullopt, std::nullopt, version(3), "alert", false, false},
        // Exact text: a trailing line break is another version, with the same counter.
        {"server text with a line break", 5, 5, version(5) + "\n", "checkComplete", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has run SetUp before the body and runs TearDown after it, so this order keeps
        // the calls paired and gives each row a fresh start.
        TearDown();
        SetUp();
        const QString y = c.synced ? version(*c.synced) : QString();
        platform::ZipArchive local =
            *platform::ZipArchive::fromBytes(archive(kLocalNotes, c.local ? version(*c.local) : QString(), share(y)));
        // The entry is taken out of the finished archive, so the row covers a file with no version
        // entry at all rather than one with an empty text.
        if (!c.local)
            local.removeEntry(app::QxfFileData::FN_VER);
        openLocal(*local.toBytes());
        // The copy's listed version, its inner version entry and its own sync record all get the
        // same text, so a download can leave all of them in agreement.
        if (c.server)
            files().put(FILE_ID, {*c.server, archive(kServerNotes, *c.server, share(*c.server)), NAME, "qxf", USER});
        // Read after the file is opened, so only a write made by the sync itself can make a later
        // comparison fail.
        const QByteArray before = onDisk();

        EXPECT_EQ(sync(), c.end);
        // Lets queued events run first, so that a second end event would show in the count below.
        QCoreApplication::processEvents();
        // While the conflict question is open the sync has not ended, so no end event may have
        // been sent yet.
        EXPECT_EQ(m_ends.size(), c.end == QLatin1String("alert") ? 0 : 1);
        EXPECT_EQ(uploads(), c.upload ? 1 : 0);
        EXPECT_EQ(downloaded(), c.download);
        if (c.end == QLatin1String("alert")) {
            ASSERT_TRUE(alertShown());
            EXPECT_EQ(alertTip(), QStringLiteral("版本冲突，请选择需要保留的版本"));
            EXPECT_EQ(m_ask->shownAlert->title, QStringLiteral("操作提示"));
            // Closing the question without a choice counts as a failed sync: one error is sent,
            // and the file and its record stay as they were, so the same conflict can be found
            // again.
            m_ask->closeAlert();
            EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
            EXPECT_EQ(onDisk(), before);
            EXPECT_EQ(synced(), y);
            continue;
        }
        // With nothing to transfer the saved file must stay the same byte for byte; even rewriting
        // it with equal contents would risk a difference here.
        if (!c.upload && !c.download) {
            EXPECT_EQ(onDisk(), before);
            continue;
        }
        // Synchronised: the open file, its saved copy and the server agree on one version.
        const QString now = open()->getVersion();
        EXPECT_EQ(synced(), now);
        EXPECT_EQ(files().copy(FILE_ID)->version, now);
        EXPECT_EQ(entryOf(onDisk(), app::QxfFileData::FN_VER), now);
        // Looked up in the saved archive, because the open file could hold the new record without
        // it ever having been written to disk.
        EXPECT_TRUE(entryOf(onDisk(), app::QxfFileData::FN_USER).contains(QStringLiteral("syn=\"") + now + "\""));
        // A sync makes up no version of its own here. Local 8 against server 5 ends with
        // version(8) on both sides, and local 5 against server 8 ends with the server's text.
        EXPECT_EQ(now, c.download ? *c.server : version(*c.local));
        EXPECT_EQ(modelNotes(), textsOfArchive(archive(c.download ? kServerNotes : kLocalNotes, {}, {})));

        // The next sync finds nothing to do.
        server().clearRequests();
        // After the row with the line break this also shows that the upload replaced the server's
        // text with the exact local one; a leftover difference would start another transfer.
        EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
        // The version check must be the only request, which is why the requests of the first sync
        // were cleared beforehand.
        EXPECT_EQ(requestPaths(), QStringList{QStringLiteral("xml/file") + FILE_ID + "/v.txt"});
    }
}

// A file that was never synchronised is uploaded only once the server has said that it holds no
// copy. Whether that check or the upload fails, the record must stay empty, so the file still
// counts as never synchronised.
TEST_F(SyncBagTest, FailedUploadRecordsNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeServer&, FileServer&)> fault;
        // Tells whether the fault lets the sync get as far as the upload, or already stops it at
        // the version check.
        bool uploadTried;
    };
    const std::vector<Case> cases = {
        // No copy: the version check answers 404 and the upload follows, and fails.
        {"upload refused with an error status", [](FakeServer& server, FileServer&) {
             // Only this POST is overridden, so the version check before it still gets its
             // ordinary answer.
             server.on("POST", "/qxfile/asp/addByteFile.asp", [](const FakeRequest&) { return FakeReply{500, "busy"}; });
         }, true},
        {"upload never answered", [](FakeServer&, FileServer& files) {
             // With the virtual clock the upload's time limit can be passed without really waiting
             // for it.
             platform::Clock::useVirtual();
             files.hang("addByteFile.asp");
         }, true},
        // The server's 404 arrives whole enough to read; the upload's reply is cut off.
        {"cut-off reply", [](FakeServer& server, FileServer&) { server.setFault(FakeServer::Fault::TruncatedBody); }, true},
        // The version check itself fails: a copy may exist, so nothing is uploaded over it.
        {"error status", [](FakeServer& server, FileServer&) { server.setFault(FakeServer::Fault::ServerError); }, false},
        {"refused connection", [](FakeServer& server, FileServer&) { server.refuse(); }, false},
        {"no answer", [](FakeServer&, FileServer& files) {
             platform::Clock::useVirtual();
             files.hang();
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Never synchronised.
        openLocal(archive(kLocalNotes, version(5), share()));
        c.fault(server(), files());
        const QByteArray before = onDisk();
        // Drops events from before the sync, so the wait below can be ended only by this run.
        m_ends.clear();
        // Started directly rather than through sync(), because the test has to act between the
        // start and the end.
        open()->cacheBag()->controlSynchro();
        // The version check answers in real time; only then may the clock run the upload out.
        if (c.uploadTried) {
            ASSERT_TRUE(waitFor([&] { return uploadTried(); }));
        }
        // Only the rows with an unanswered request switched the clock; the others end without any
        // help from it.
        if (platform::Clock::isVirtual())
            timeOutUntilEnd();
        ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));

        EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
        EXPECT_EQ(uploadTried(), c.uploadTried);
        EXPECT_TRUE(synced().isEmpty());
        EXPECT_TRUE(open()->shareVersion.isEmpty());
        EXPECT_EQ(open()->getVersion(), version(5));
        EXPECT_EQ(onDisk(), before);
        // The helper must be free again after a failure, since a call made while it is running is
        // ignored and the file could then not be synchronised any more.
        EXPECT_FALSE(open()->cacheBag()->running());
        // Lets the held requests go before the next row tears the fixture down.
        files().release();
    }
}

// A server that accepts requests but stays silent must not leave the sync running for good: when
// the time limits have passed, exactly one error is reported and neither the saved file nor the
// model has changed.
TEST_F(SyncBagTest, HungRequestEndsTheSyncWithError)
{
    struct Case
    {
        const char* name;
        std::optional<int> synced;
        std::optional<int> server;
        // The path the server leaves unanswered; empty: all of them.
        QString hang;
    };
    const std::vector<Case> cases = {
        {"version check and upload", std::nullopt, std::nullopt, {}},
        {"version check and network test", 5, std::nullopt, {}},
        {"download", 5, 8, "file.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform::Clock::useVirtual();
        openLocal(archive(kLocalNotes, version(5), share(c.synced ? version(*c.synced) : QString())));
        if (c.server)
            putServer(kServerNotes, version(*c.server));
        files().hang(c.hang);
        const QByteArray before = onDisk();
        m_ends.clear();
        open()->cacheBag()->controlSynchro();
        // The download is reached only after the version check was answered in real time. Moving
        // the clock earlier would time out the check, and the row would no longer test the
        // download.
        if (!c.hang.isEmpty()) {
            ASSERT_TRUE(waitFor([&] { return requestPaths().join(' ').contains(c.hang); }));
        }
        timeOutUntilEnd();

        EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
        EXPECT_EQ(onDisk(), before);
        EXPECT_EQ(modelNotes(), textsOfArchive(before));
        files().release();
    }
}

TEST_F(SyncBagTest, ServerFaultsEndAsErrorsOrQuestionsAndLeaveTheFile)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeServer&, FileServer&)> server;
        // What the user sees; empty: nothing but the end.
        QString alert;
    };
    // The bytes are captured by copy because the returned function runs later, when the temporary
    // array passed in, such as the one from toBytes(), is gone.
    const auto copyWith = [](const QByteArray& bytes) {
        return [bytes](FakeServer&, FileServer& files) { files.put(FILE_ID, {version(8), bytes, NAME, "qxf", USER}); };
    };
    // Both damaged copies are made from this good one, so the cut or the missing entry is the only
    // thing wrong with them. Its version 8 against the local 5 and record 5 makes the sync choose
    // a download.
    const QByteArray whole = archive(kServerNotes, version(8), share(version(8)));
    platform::ZipArchive withoutData = *platform::ZipArchive::fromBytes(whole);
    withoutData.removeEntry(app::QxfFileData::FN_DATA);
    const std::vector<Case> cases = {
        {"refused connection", [](FakeServer& server, FileServer&) { server.refuse(); }, {}},
        {"error status", [](FakeServer& server, FileServer&) { server.setFault(FakeServer::Fault::ServerError); }, {}},
        {"cut-off replies", [](FakeServer& server, FileServer&) { server.setFault(FakeServer::Fault::TruncatedBody); }, {}},
        // The server answers its network test but has no copy: the user decides.
        {"no copy on a reachable server", [](FakeServer&, FileServer&) {}, "云端数据异常，是否重新上传数据？"},
        {"version reply that is no version", [](FakeServer&, FileServer& files) {
             // The version request succeeds here but its text cannot be read as a version, and
             // this leads to the same question as a missing copy.
             files.put(FILE_ID, {"<html>busy</html>", {}, NAME, "qxf", USER});
         }, "云端数据异常，是否重新上传数据？"},
        {"truncated archive", copyWith(whole.left(whole.size() / 2)), "工作.qxf 文件已损坏,如有需要，请联系客服！"},
        {"archive without its notes", copyWith(*withoutData.toBytes()),
         "工作.qxf 文件已损坏,如有需要，请联系客服！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openLocal(archive(kLocalNotes, version(5), share(version(5))));
        c.server(server(), files());
        const QByteArray before = onDisk();
        // Holding the pointer lets the test show that the very same object is still open. A reload
        // could give equal notes in a new object.
        const auto file = open();

        const QString end = sync();
        if (c.alert.isEmpty()) {
            EXPECT_EQ(end, CheckUpdateEvent::ERROR);
            EXPECT_FALSE(alertShown());
        } else {
            ASSERT_TRUE(waitFor([&] { return alertShown(); }));
            EXPECT_EQ(alertTip(), c.alert);
            // An answer to the question, or the alert of the damaged copy closed.
            if (!m_ask->choose(pub::ButtonId::CANCEL))
                m_ask->choose(pub::ButtonId::ENTER);
            ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
            EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
        }
        // A failed download must not turn into an upload, which would replace the server's newer
        // copy with the older local file.
        EXPECT_EQ(uploads(), 0);
        EXPECT_EQ(open(), file);
        EXPECT_EQ(onDisk(), before);
        EXPECT_EQ(modelNotes(), textsOfArchive(before));
        // With the record still at version 5, a later sync can see the server's 8 as new and try
        // the download again.
        EXPECT_EQ(synced(), version(5));
    }
}

// The record says the file was synchronised before, so a missing copy is not simply filled by an
// upload. The network test first shows that the server can be reached, and then the user decides.
TEST_F(SyncBagTest, ReachableServerWithoutCopyTakesTheUploadOnYes)
{
    // The record is one behind the local version, so the final check for version 5 can pass only
    // if the upload was recorded.
    openLocal(archive(kLocalNotes, version(5), share(version(4))));
    EXPECT_EQ(sync(), QStringLiteral("alert"));
    EXPECT_TRUE(requestPaths().contains(QStringLiteral("/xml/netTest.txt")));
    EXPECT_EQ(m_ask->shownAlert->title, QString());
    EXPECT_EQ(m_ask->shownAlert->buttons,
              FakeAskUser::Buttons({{"是", pub::ButtonId::ENTER}, {"否", pub::ButtonId::CANCEL}}));
    m_ask->choose(pub::ButtonId::ENTER);
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(serverNotes(), modelNotes());
    EXPECT_EQ(synced(), version(5));
}

// Server 8 against local 5 and record 5 calls for a download, but the copy arrives with no bytes.
// The local file is then sent up without a question, and the server's version goes from 8 back to
// 5.
TEST_F(SyncBagTest, CopyWithoutDataIsReplacedByTheUpload)
{
    openLocal(archive(kLocalNotes, version(5), share(version(5))));
    files().put(FILE_ID, {version(8), {}, NAME, "qxf", USER});
    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
    EXPECT_TRUE(downloaded());
    EXPECT_EQ(serverNotes(), textsOfArchive(archive(kLocalNotes, {}, {})));
    EXPECT_EQ(files().copy(FILE_ID)->version, version(5));
}

// Without the user entry there is no record to compare with, so the sync must end with an error
// and a tip before it sends any request.
TEST_F(SyncBagTest, FileWithoutShareRecordHasNothingToSync)
{
    platform::ZipArchive zip = *platform::ZipArchive::fromBytes(archive(kLocalNotes, version(5), share()));
    zip.removeEntry(app::QxfFileData::FN_USER);
    openLocal(*zip.toBytes());
    EXPECT_EQ(sync(), CheckUpdateEvent::ERROR);
    EXPECT_TRUE(tips().contains(QStringLiteral("暂无数据可同步")));
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(SyncBagTest, SecondSyncWhileOneRunsIsIgnored)
{
    openLocal(archive(kLocalNotes, version(5), share()));
    // Holding back the version check keeps the first sync running while the second call is made.
    files().hang(QStringLiteral("v.txt"));
    const auto bag = open()->cacheBag();
    bag->controlSynchro();
    bag->controlSynchro();
    ASSERT_TRUE(waitFor([&] { return !server().requests().empty(); }));
    files().release();
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    // Gives a second end event the chance to arrive, so the check for exactly one end means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(uploads(), 1);
}

// Results that come back after the user went on to another file: one opened (which disposes the
// file before it) or one made new (which does not).
class SyncBagSwitchTest : public SyncBagTest
{
protected:
    struct Way
    {
        const char* name;
        // Takes the fixture as an argument because ways() is static and its lambdas have no object
        // to capture.
        std::function<void(SyncBagSwitchTest&)> toOther;
        QString otherName;
        // The expected texts join title and content with a bar, so a note with only a title reads
        // "别的|".
        NoteTexts otherNotes;
    };

    static std::vector<Way> ways()
    {
        return {
            {"another file opened",
             [](SyncBagSwitchTest& t) {
                 // The other file has its own id, for which the server holds nothing. A copy found
                 // under that id afterwards can only come from the old sync writing to the wrong
                 // file.
                 t.openLocal(archive({{"9", "别的"}}, version(2), share(version(2), "55", "家.qxf"), "55"), "家.qxf");
             },
             "家.qxf", {{"9", "别的|"}}},
            {"a new file made", [](SyncBagSwitchTest&) { GlobalFile::getInstance().newFile("新"); }, "新.qxf", {}},
            // A screen that still shows the old file keeps it, and its helper, alive.
            {"a new file made, the old one still held",
             [](SyncBagSwitchTest& t) {
                 // The extra reference keeps the old file alive past the switch, so its helper
                 // still exists when the answer arrives and must notice by itself that its file is
                 // no longer the open one.
                 t.m_held = open();
                 GlobalFile::getInstance().newFile("新");
             },
             "新.qxf", {}},
        };
    }

    // Starts the sync with the server holding back the request to pathEnd, switches, then lets the
    // request go.
    void switchWhileHung(const Way& way, const QString& pathEnd)
    {
        // The test object is the same for every row, so a file held by an earlier one is let go
        // here.
        m_held.reset();
        files().hang(pathEnd);
        m_ends.clear();
        open()->cacheBag()->controlSynchro();
        // The switch must come after the request has reached the server; otherwise the sync would
        // be interrupted at some earlier step.
        ASSERT_TRUE(waitFor([&] { return requestPaths().join(' ').contains(pathEnd); }));
        way.toOther(*this);
        // The state of the other file is recorded after the switch and before the release, so any
        // later difference was made by the late answer.
        m_other = open();
        m_otherSynced = synced();
        m_otherBefore = onDisk(way.otherName);
        files().release();
        // Even when its result is dropped, the old sync has to report its end, or whoever waits
        // for it would wait for ever.
        ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
        QCoreApplication::processEvents();
    }

    // The sync ended badly, and the file open now is as it was made or opened.
    void expectOtherUntouched(const Way& way)
    {
        EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
        EXPECT_EQ(open(), m_other);
        EXPECT_EQ(open()->name(), way.otherName);
        EXPECT_EQ(modelNotes(), way.otherNotes);
        EXPECT_EQ(synced(), m_otherSynced);
        EXPECT_EQ(onDisk(way.otherName), m_otherBefore);
        // Looks under the id of the file open now: the old sync must not have sent anything to the
        // server in its name.
        EXPECT_FALSE(files().copy(open()->shareData()->id));
        EXPECT_FALSE(alertShown());
    }

    std::shared_ptr<app::QxfFileData> m_held;
    // Being a shared pointer, it keeps the object alive, so an equal pointer later cannot be a new
    // file at a reused address.
    std::shared_ptr<app::QxfFileData> m_other;
    QString m_otherSynced;
    QByteArray m_otherBefore;
};

TEST_F(SyncBagSwitchTest, VersionReplyAfterTheSwitchIsDropped)
{
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        TearDown();
        SetUp();
        // Local 8 with record and server at 5 would be uploaded if the file had stayed open, so
        // zero uploads shows that the version reply was not acted on.
        openLocal(archive(kLocalNotes, version(8), share(version(5))));
        putServer(kServerNotes, version(5));
        switchWhileHung(way, QStringLiteral("v.txt"));
        EXPECT_EQ(uploads(), 0);
        expectOtherUntouched(way);
    }
}

TEST_F(SyncBagSwitchTest, DownloadAfterTheSwitchNeverReplacesTheOpenFile)
{
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        TearDown();
        SetUp();
        openLocal(archive(kLocalNotes, version(5), share(version(5))));
        // The old file's saved bytes are checked as well: the late download may replace neither
        // the file open now nor the one it was meant for.
        const QByteArray first = onDisk();
        putServer(kServerNotes, version(8));
        switchWhileHung(way, QStringLiteral("file.xml"));
        expectOtherUntouched(way);
        EXPECT_EQ(onDisk(), first);
    }
}

TEST_F(SyncBagSwitchTest, UploadAnsweredAfterTheSwitchRecordsNothingOnTheOpenFile)
{
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        TearDown();
        SetUp();
        openLocal(archive(kLocalNotes, version(5), share()));
        const QByteArray first = onDisk();
        // The upload has already reached the server when the switch comes, so the number of
        // uploads is not checked here; what counts is that neither file gets a sync record from
        // the answer.
        switchWhileHung(way, QStringLiteral("addByteFile.asp"));
        expectOtherUntouched(way);
        EXPECT_EQ(onDisk(), first);
    }
}

// The network test's request goes on by itself (a loader that keeps itself): its answer, after the
// switch, asks nothing about a file that is no longer open, nor reaches a helper that has gone.
TEST_F(SyncBagSwitchTest, NetworkTestAnsweredAfterTheSwitchAsksNothing)
{
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        TearDown();
        SetUp();
        openLocal(archive(kLocalNotes, version(5), share(version(5))));
        const QByteArray first = onDisk();
        switchWhileHung(way, QStringLiteral("netTest.txt"));
        // The end event alone does not show that the network test's own request has finished, so
        // the test waits until no request is pending before it looks for an unwanted question.
        ASSERT_TRUE(waitFor([] { return platform::PendingIo::idle(); }));
        QCoreApplication::processEvents();
        expectOtherUntouched(way);
        EXPECT_EQ(uploads(), 0);
        EXPECT_EQ(onDisk(), first);
    }
}

TEST_F(SyncBagTest, TwoServerFileDownloadsAtOnceStayApart)
{
    const QString a = QStringLiteral("a.qxf");
    const QString b = QStringLiteral("b.qxf");
    // The two copies differ in id, version and number of notes, so a mix-up of names, bytes or
    // versions would show in the checks.
    putServer({{"1", "甲"}}, version(3), "31", a);
    putServer({{"1", "乙"}, {"2", "丙"}}, version(4), "32", b);
    GlobalFile& global = GlobalFile::getInstance();
    // Both downloads are started before either is waited for, so state shared between them could
    // be overwritten by the second.
    global.downShareFile(QStringLiteral("31"), a);
    global.downShareFile(QStringLiteral("32"), b);
    ASSERT_TRUE(waitFor([&] { return m_ends.size() == 2; }));

    EXPECT_EQ(m_ends, (QStringList{CheckUpdateEvent::CHECK_COMPLETE, CheckUpdateEvent::CHECK_COMPLETE}));
    EXPECT_EQ(textsOfArchive(onDisk(a)), serverNotes("31"));
    EXPECT_EQ(textsOfArchive(onDisk(b)), serverNotes("32"));
    EXPECT_EQ(entryOf(onDisk(a), app::QxfFileData::FN_VER), version(3));
    EXPECT_EQ(entryOf(onDisk(b), app::QxfFileData::FN_VER), version(4));
    // The copy that came last is open, with its own notes.
    EXPECT_EQ(modelNotes(), serverNotes(open()->name() == a ? "31" : "32"));
    EXPECT_EQ(synced(), open()->getVersion());
}

// This download is started by the user for a server file, not by a sync. If it fails, a new name
// must leave no file behind, and an existing file must stay as it is, even after the user agreed
// to overwrite it.
TEST_F(SyncBagTest, FailedServerFileDownloadKeepsWhatWasThere)
{
    struct Case
    {
        const char* name;
        bool localExists;
        std::function<void(FakeServer&, FileServer&)> fault;
        // Whether the copy arrived damaged, which the user is told.
        bool damaged = false;
    };
    const std::vector<Case> cases = {
        {"new name, refused", false, [](FakeServer& server, FileServer&) { server.refuse(); }},
        {"new name, error status", false, [](FakeServer& server, FileServer&) { server.setFault(FakeServer::Fault::ServerError); }},
        {"existing file, error status", true, [](FakeServer& server, FileServer&) { server.setFault(FakeServer::Fault::ServerError); }},
        {"existing file, truncated archive", true, [](FakeServer&, FileServer& files) {
             const QByteArray whole = archive(kServerNotes, version(8), share(version(8)));
             // A ZIP archive keeps its directory at the end, so the first 40 bytes alone cannot be
             // opened and the copy counts as damaged.
             files.put(FILE_ID, {version(8), whole.left(40), NAME, "qxf", USER});
         }, true},
        {"existing file, copy without data", true, [](FakeServer&, FileServer& files) {
             // An empty copy is a failed download but not a damaged one: the failure tip appears
             // and no alert follows.
             files.put(FILE_ID, {version(8), {}, NAME, "qxf", USER});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.localExists)
            openLocal(archive(kLocalNotes, version(5), share(version(5))));
        const QByteArray before = onDisk();
        const auto file = open();
        c.fault(server(), files());

        GlobalFile::getInstance().downShareFile(FILE_ID, NAME);
        if (c.localExists) {
            ASSERT_TRUE(alertShown());
            EXPECT_EQ(alertTip(), QStringLiteral("是否覆盖？"));
            m_ask->choose(pub::ButtonId::ENTER);
        }
        ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
        EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
        EXPECT_EQ(onDisk(), before);
        EXPECT_EQ(open(), file);
        // In a sync an empty server copy leads to an upload of the local file; the same copy met
        // through this download must not.
        EXPECT_EQ(uploads(), 0);
        EXPECT_TRUE(tips().contains(GlobalFile::DOWNLOAD_FAILED_TIP));
        EXPECT_EQ(alertTip(), c.damaged ? QStringLiteral("工作.qxf 文件已损坏,如有需要，请联系客服！") : QString());
    }
}

TEST_F(SyncBagTest, EmptyFileOfAServerIdIsNeverUploadedOverItsCopy)
{
    // What a failed download of a server file used to leave: no notes, the server's id, never synced.
    openLocal(archive({}, version(1), share()));
    putServer(kServerNotes, version(4));
    EXPECT_EQ(sync(), QStringLiteral("alert"));
    EXPECT_EQ(alertTip(), QStringLiteral("版本冲突，请选择需要保留的版本"));
    // Choosing the server's side downloads version 4 and records it, so the empty local file never
    // goes up.
    m_ask->choose(pub::ButtonId::NET);
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(modelNotes(), serverNotes());
    EXPECT_EQ(synced(), version(4));
}

// The local file has no version to send, so keeping it must first give it one that ends up the
// same in the open file, the saved file, the record and the server.
TEST_F(SyncBagTest, FileWithoutVersionKeptOverTheCopyIsUploadedWithOne)
{
    platform::ZipArchive local = *platform::ZipArchive::fromBytes(archive(kLocalNotes, {}, share()));
    local.removeEntry(app::QxfFileData::FN_VER);
    openLocal(*local.toBytes());
    putServer(kServerNotes, version(3));
    EXPECT_EQ(sync(), QStringLiteral("alert"));
    m_ask->choose(pub::ButtonId::LOCAL);
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));

    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    const QString now = open()->getVersion();
    // The new counter starts at 1 and does not continue from the server's 3. The sync below still
    // finds nothing to do, because all sides then hold the same text.
    EXPECT_EQ(app::QxfFileData::getVKey(now), 1);
    EXPECT_EQ(files().copy(FILE_ID)->version, now);
    EXPECT_EQ(synced(), now);
    EXPECT_EQ(entryOf(onDisk(), app::QxfFileData::FN_VER), now);
    EXPECT_EQ(serverNotes(), textsOfArchive(archive(kLocalNotes, {}, {})));
    server().clearRequests();
    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
}

TEST_F(SyncBagTest, ReplaceSaveWithAFileAndVersionEndsTheSyncOnIt)
{
    openLocal(archive(kLocalNotes, version(5), share(version(5))));
    // The copy's own record is empty, so the version 9 expected below can come only from the
    // second argument of netReplaceSave.
    const auto copy = app::GlobalSet::byteToFileData(archive(kServerNotes, version(9), share()), open()->path());
    GlobalFile::getInstance().netReplaceSave(copy, version(9));
    // Checked without waiting: the end event must have been sent by the time netReplaceSave
    // returns.
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(synced(), version(9));
    EXPECT_EQ(copy->shareData()->synchroTime, version(9));
    // The helper of the open file must now work on the copy, or the next sync would compare and
    // send the old notes.
    EXPECT_EQ(open()->cacheBag()->fileData(), copy);
}
