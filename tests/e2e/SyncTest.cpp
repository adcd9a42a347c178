/*
 * Drives whole syncs between the app and a fake file server and compares the notes in the model,
 * in the file on disk and in the server's copy. A test first opens a local file, then puts the
 * server's copy, then calls sync(), which returns the end event or "alert" when a question is on
 * screen. Three version counters set up each case: the local one, the server's and the one last
 * synchronised. The conflict tests start with that question already open and answer it each in
 * another way.
 */
#include "_public/_net/LoadData.h"
#include "_public/_ui/ButtonId.h"
#include "app/data/cacheBag/NetFileData.h"
#include "app/view/component/win/SynItemCode.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "e2e/SyncFixture.h"

using app::CheckUpdateEvent;
using app::GlobalFile;
using app::NetFileData;
using app::SynReplaceWin;

namespace {

// As the fixture compares them, these read "买菜|" and "开会|三楼": a note without content keeps the
// trailing bar.
const std::vector<NoteSpec> kBase = {{"1", "买菜"}, {"2", "开会", "三楼"}};

} // namespace

// Two phones and the file server: the notes of each side as the user sees them.
class SyncTest : public SyncFixture
{
protected:
    // With real screens there is no fake to answer, so the tests press the buttons of PhAlert and
    // tick the rows of the merge screen themselves.
    SyncTest() : SyncFixture(Questions::Screens) {}

    // The open file holds the notes synchronised at version 5, and has the given changes since.
    void openChangedLocally(const std::vector<NoteSpec>& notes, int counter)
    {
        // The counter goes into the archive's version entry while the share record stays at 5. So
        // 5 means untouched since the last sync, and 7 means changed here since then.
        openLocal(archive(notes, version(counter), share(version(5))));
    }

    // A note typed on this phone: saved at once, the version raised.
    static void type(const QString& title)
    {
        auto note = std::make_shared<calendar::XmlObj>();
        note->id = QString::number(calendar::XmlObj::getIndex());
        note->title = title;
        note->status = calendar::XmlObj::ADD;
        // Months count from zero, so this is 10 March.
        note->startDate = platform::Date(2014, 2, 10);
        note->endDate = platform::Date(2014, 2, 10);
        calendar::DataManage::getInstance().changeData(note);
    }

    std::vector<NetFileData> serverFileList()
    {
        // Empty until the answer is in, which keeps "no answer yet" apart from an empty list. A
        // load that yields no XML counts as an empty list, so the wait ends then too.
        std::optional<std::vector<NetFileData>> files;
        pub::LoadData::getInstance()->loadXML(
            app::NetPath::USER_NET_FILE() + "?user=" + app::NetPath::encode(USER),
            pub::LoadData::XmlHandler([&](const std::optional<pub::XmlElement>& xml) {
                files = xml ? NetFileData::readList(*xml) : std::vector<NetFileData>{};
            }));
        EXPECT_TRUE(waitFor([&] { return files.has_value(); }));
        return files.value_or(std::vector<NetFileData>{});
    }
};

// Local 6, server 5, last synchronised 5: just this side has moved on, so the sync uploads and
// fetches no file.
TEST_F(SyncTest, NoteTypedHereReachesTheServer)
{
    openChangedLocally(kBase, 5);
    putServer(kBase, version(5));
    type(QStringLiteral("看牙"));
    EXPECT_EQ(open()->getVersion().section("--", 0, 0), QStringLiteral("6"));

    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
    EXPECT_EQ(serverNotes(), modelNotes());
    // Equality alone would also hold if both sides lacked the new note; the count rules that out.
    EXPECT_EQ(serverNotes().size(), 3u);
    const auto upload = files().uploads().at(0);
    EXPECT_EQ(entryOf(upload.body, app::QxfFileData::FN_VER), open()->getVersion());
    EXPECT_FALSE(downloaded());
}

// Local 5, server 6, last synchronised 5: just the server has moved on, so its copy replaces the
// model and the file, and the local version becomes 6.
TEST_F(SyncTest, NoteTypedOnTheOtherPhoneArrivesHere)
{
    openChangedLocally(kBase, 5);
    std::vector<NoteSpec> there = kBase;
    there.push_back({"3", "看牙", "下午"});
    putServer(there, version(6));

    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
    EXPECT_EQ(modelNotes(), serverNotes());
    EXPECT_EQ(textsOfArchive(onDisk()), serverNotes());
    EXPECT_EQ(open()->getVersion(), version(6));
    EXPECT_EQ(uploads(), 0);
    // The copy now open syncs again at once.
    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
    // Still none: the downloaded copy counts as synchronised at 6, not as a local change.
    EXPECT_EQ(uploads(), 0);
}

// All three counters are 5, so the sync ends after one request for the server's version. The
// unscrambled archive is compared byte for byte, which is stricter than comparing note texts.
TEST_F(SyncTest, NothingChangedAnywhere)
{
    openChangedLocally(kBase, 5);
    putServer(kBase, version(5));
    const QByteArray before = onDisk();
    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
    EXPECT_EQ(requestPaths(), QStringList{"xml/file" + FILE_ID + "/v.txt"});
    EXPECT_EQ(onDisk(), before);
}

// Both sides have moved on from version 5, to 7 here and to 6 on the server, so neither copy can
// simply replace the other and the user is asked.
class SyncConflictTest : public SyncTest
{
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        openChangedLocally({{"1", "买菜"}, {"2", "开会", "三楼"}, {"3", "只在本地"}}, 7);
        putServer({{"1", "买菜"}, {"2", "开会", "三楼 302 室"}, {"4", "只在云端"}}, version(6));
        // No end event has come yet, so m_ends is empty and the first one a test sees belongs to
        // its own answer.
        EXPECT_EQ(sync(), QStringLiteral("alert"));
        // Drops the requests of this first sync, so that requestPaths() shows just what the answer
        // causes.
        server().clearRequests();
    }
};

TEST_F(SyncConflictTest, KeepLocal)
{
    const NoteTexts local = modelNotes();
    phone::PhAlert::current()->choose(pub::ButtonId::LOCAL);
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_FALSE(downloaded());
    EXPECT_EQ(serverNotes(), local);
    EXPECT_EQ(modelNotes(), local);
    // The kept local version is now also the last synchronised one.
    EXPECT_EQ(open()->shareData()->synchroTime, version(7));
}

TEST_F(SyncConflictTest, KeepCloud)
{
    phone::PhAlert::current()->choose(pub::ButtonId::NET);
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    // One request: the server's version is not asked for a second time.
    EXPECT_EQ(requestPaths(), QStringList{"xml/file" + FILE_ID + "/file.xml"});
    EXPECT_EQ(modelNotes(), serverNotes());
    EXPECT_EQ(textsOfArchive(onDisk()), serverNotes());
    // The cloud's 6 counts as synchronised, although the local counter had already reached 7.
    EXPECT_EQ(open()->shareData()->synchroTime, version(6));
    EXPECT_EQ(uploads(), 0);
}

TEST_F(SyncConflictTest, AnotherQuestionInItsPlaceEndsTheSyncThen)
{
    // As when a damaged file is opened meanwhile.
    phone::PhAlert::show(QStringLiteral("其他.qxf 文件已损坏,如有需要，请联系客服！"));
    // Checked without waiting: showing the other alert ends the sync within the call.
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
    phone::PhAlert::current()->choose(pub::ButtonId::ENTER);
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR}) << "the later question's end is not the sync's";
    // Nothing is left waiting: the next sync asks again.
    EXPECT_EQ(sync(), QStringLiteral("alert"));
    EXPECT_EQ(alertTip(), QStringLiteral("版本冲突，请选择需要保留的版本"));
}

TEST_F(SyncConflictTest, MergeNoteByNote)
{
    phone::PhAlert::current()->choose(pub::ButtonId::USER);
    ASSERT_TRUE(waitFor([&] { return mergeWin() != nullptr; }));
    const auto win = mergeWin();
    // Note 1 is the same on both sides and gets no row. Note 2 has two, its local version first,
    // and notes 3 and 4 have one each.
    ASSERT_EQ(win->rows().size(), 4u);
    // Note 2 on both sides, both kept; note 3 dropped; note 4 taken.
    EXPECT_EQ(win->rows()[2]->xmlObj->id, QStringLiteral("3"));
    // The longer server version of note 2 starts ticked, its local one not: keep that too.
    EXPECT_FALSE(win->rows()[0]->selected());
    win->rows()[0]->setSelected(true);
    win->rows()[2]->setSelected(false);
    win->enter();
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));

    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    const NoteTexts uploaded = serverNotes();
    EXPECT_EQ(uploaded, modelNotes());
    // Notes 1, 2 and 4, plus the server's version of note 2 under an id of its own.
    EXPECT_EQ(uploaded.size(), 4u);
    EXPECT_EQ(uploaded.at("1"), QStringLiteral("买菜|"));
    EXPECT_EQ(uploaded.at("2"), QStringLiteral("开会|三楼"));
    EXPECT_EQ(uploaded.at("4"), QStringLiteral("只在云端|"));
    EXPECT_FALSE(uploaded.count("3"));
    // The id given to the second version is not known beforehand, so it is looked up by its text.
    int serverTwins = 0;
    for (const auto& [id, text] : uploaded) {
        if (text == QStringLiteral("开会|三楼 302 室")) {
            ++serverTwins;
            EXPECT_NE(id, QStringLiteral("2"));
        }
    }
    EXPECT_EQ(serverTwins, 1);
    // The merged notes went up under the version the open file now has.
    EXPECT_EQ(files().copy(FILE_ID)->version, open()->getVersion());
    EXPECT_EQ(textsOfArchive(onDisk()), uploaded);
}

TEST_F(SyncTest, UploadListDownloadOnAnotherPhoneAndDelete)
{
    // A new notebook on this phone goes to the server.
    openLocal(archive(kBase, version(3), share()));
    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);

    const auto listed = serverFileList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, FILE_ID);
    EXPECT_EQ(listed[0].file, NAME);
    EXPECT_EQ(listed[0].type, QStringLiteral("qxf"));

    // The other phone: an empty note folder.
    TempFolder otherPhone;
    // The folder must change before startApp(), which makes the singletons anew. The server lives
    // on in the fixture's world and keeps the upload.
    platform::Folders::setDocumentsFolder(otherPhone.path());
    startApp();
    GlobalFile::getInstance().downShareFile(listed[0].id, listed[0].file);
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(open()->name(), NAME);
    // Version and record can stay empty here, since textsOfArchive() reads the notes entry alone.
    EXPECT_EQ(modelNotes(), textsOfArchive(archive(kBase, {}, {})));
    EXPECT_EQ(textsOfArchive(onDisk()), modelNotes());
    EXPECT_EQ(sync(), CheckUpdateEvent::CHECK_COMPLETE);
    // This is the first phone's upload; the sync after the download added none.
    EXPECT_EQ(uploads(), 1);

    // Declared before the connection, so it outlives the listener that counts into it.
    int renewals = 0;
    const platform::ScopedConnection renew = calendar::EventDispatch::getInstance().on(
        app::LocalFileEvent::RENEW_NET_LIST, [&](platform::Event&) { ++renewals; });
    GlobalFile::getInstance().delNetFile(listed[0].id, listed[0].type);
    ASSERT_TRUE(waitFor([&] { return renewals > 0; }));
    EXPECT_TRUE(tips().contains(QStringLiteral("删除成功！")));
    EXPECT_FALSE(files().copy(FILE_ID));
    EXPECT_TRUE(serverFileList().empty());
}
