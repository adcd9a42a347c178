#include "_public/_ui/ButtonId.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EditEvent.h"
#include "e2e/SyncFixture.h"

#include <QSet>

using app::CheckUpdateEvent;
using app::NetReplace;
using calendar::DataManage;
using calendar::XmlObj;
using platform::Value;
using pub::Answer;
using pub::ButtonId;

class NetReplaceTest : public SyncFixture
{
protected:
    // Both sides changed since the last sync, and the user merges by hand: what the screen is asked
    // to show, or none when the merge did not start.
    const std::optional<FakeAskUser::MergeQuestion>& mergeAgainst(const QByteArray& serverArchive,
                                                                  const std::vector<NoteSpec>& local)
    {
        openLocal(archive(local, version(8), share(version(5))));
        files().put(FILE_ID, {version(7), serverArchive, NAME, "qxf", USER});
        EXPECT_EQ(sync(), QStringLiteral("alert"));
        m_ask->choose(ButtonId::USER);
        EXPECT_TRUE(waitFor([&] { return m_ask->merge || !m_ends.isEmpty() || alertShown(); }));
        return m_ask->merge;
    }

    // The ids of the notes of a map, sorted.
    static QStringList noteIds(const Value& map)
    {
        QStringList ids;
        for (const QString& id : map.keys()) {
            if (DataManage::isItemData(map.get(id)))
                ids.append(id);
        }
        ids.sort();
        return ids;
    }

    // A server copy in the older XML form, where every value is text.
    static QByteArray legacyArchive(const QString& notes)
    {
        platform::ZipArchive zip;
        zip.prependEntry(app::QxfFileData::FN_DATA,
                         (R"(<xml ver="2" index="9" useindex="9" fileid=")" + FILE_ID + "\">" + notes + "</xml>").toUtf8());
        zip.prependEntry(app::QxfFileData::FN_VER, version(7).toUtf8());
        zip.prependEntry(app::QxfFileData::FN_USER, share(version(7)).toXMLString().toUtf8());
        return *zip.toBytes();
    }

    static std::shared_ptr<XmlObj> note(const QString& id, const QString& title)
    {
        auto obj = std::make_shared<XmlObj>();
        obj->id = id;
        obj->title = title;
        obj->startDate = platform::Date(2014, 2, 9);
        obj->endDate = platform::Date(2014, 2, 9);
        return obj;
    }
};

TEST_F(NetReplaceTest, SameNotesAreKeptAsideAndTheRestPaired)
{
    const QString date = QStringLiteral(R"( s="2014-3-9" e="2014-3-9")");
    const auto& merge =
        mergeAgainst(legacyArchive(
                         // Same in edit order, title, content, dates and category, as texts: kept aside.
                         R"(<n id="1" i="1" t="买菜" m=""  col="0xff0000")" + date +
                         "/>"
                         // Another edit order, title or content: a pair.
                         R"(<n id="2" i="4" t="开会" m="三楼")" +
                         date +
                         "/>"
                         R"(<n id="3" i="1" t="看牙" m="下午")" +
                         date +
                         "/>"
                         // Only on the server.
                         R"(<n id="6" i="1" t="旅行" m="")" +
                         date + "/>"),
                     {{"1", "买菜"}, {"2", "开会", "三楼"}, {"3", "看牙"}, {"5", "只在本地"}});

    ASSERT_TRUE(merge);
    // The screen pairs each local note with the server note of its id.
    EXPECT_TRUE(merge->localObj == DataManage::getInstance().mainData());
    EXPECT_EQ(noteIds(merge->localObj), (QStringList{"1", "2", "3", "5"}));
    EXPECT_TRUE(merge->localDel.contains("1"));
    for (const char* id : {"2", "3", "5"})
        EXPECT_FALSE(merge->localDel.contains(id)) << id;
    EXPECT_EQ(noteIds(merge->netObj), (QStringList{"2", "3", "6"}));
    EXPECT_EQ(merge->netObj.get("2").get("m").toString(), "三楼");
    EXPECT_TRUE(m_ends.isEmpty());
}

TEST_F(NetReplaceTest, KeepingBothNotesOfAPairGivesTheServerNoteAFreshId)
{
    DataManage& model = DataManage::getInstance();
    model.setMainData(mapOf(FILE_ID, {{"1", "本地一"}, {"2", "本地二"}, {"7", "本地七"}}));
    int gridShowEnds = 0;
    QStringList changes;
    auto& bus = calendar::EventDispatch::getInstance();
    const platform::ScopedConnection grid =
        bus.on(calendar::ControlEvent::GRID_SHOW_END, [&](platform::Event&) { ++gridShowEnds; });
    const platform::ScopedConnection changed = bus.on<calendar::EditEvent>(
        calendar::EditEvent::CHANGE_DATA, [&](calendar::EditEvent&) { changes.append(QString::number(gridShowEnds)); });

    // Server 1 replaces local 1; server 2 joins local 2; server 8, the next free id, is new.
    NetReplace::getInstance().replaceSave({note("1", "云一"), note("2", "云二"), note("8", "云八")},
                                          {std::make_shared<XmlObj>(model.mainData().get("1"))});

    const NoteTexts notes = modelNotes();
    EXPECT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes.at("1"), QStringLiteral("云一|"));
    EXPECT_EQ(notes.at("2"), QStringLiteral("本地二|"));
    EXPECT_EQ(notes.at("7"), QStringLiteral("本地七|"));
    EXPECT_EQ(notes.at("8"), QStringLiteral("云八|"));
    QStringList fresh;
    for (const auto& [id, text] : notes) {
        if (text == QStringLiteral("云二|"))
            fresh.append(id);
    }
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_FALSE(QSet<QString>({"1", "2", "7", "8"}).contains(fresh.first()));
    // One change per note, saved each; the note bars are laid out once, after the batch.
    EXPECT_EQ(changes, (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(gridShowEnds, 1);
}

TEST_F(NetReplaceTest, OkWithNothingToChooseUploadsTheLocalFile)
{
    const std::vector<NoteSpec> same = {{"1", "买菜"}, {"2", "开会"}};
    const auto& merge = mergeAgainst(archive(same, version(7), share(version(7))), same);
    ASSERT_TRUE(merge);
    EXPECT_TRUE(noteIds(merge->netObj).isEmpty());
    m_ask->answerMerge(Answer::chosen(ButtonId::ENTER));
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(serverNotes(), textsOfArchive(archive(same, {}, {})));
    EXPECT_EQ(files().copy(FILE_ID)->version, open()->getVersion());
}

TEST_F(NetReplaceTest, LeavingTheScreenChangesNothing)
{
    struct Case
    {
        const char* what;
        Answer answer;
        // "back" sends the screen's own "error" before the end of the sync.
        QStringList ends;
    };
    const std::vector<Case> cases{
        {"back", Answer::chosen(ButtonId::BACK), {CheckUpdateEvent::ERROR, CheckUpdateEvent::ERROR}},
        {"closed", Answer::closed(), {CheckUpdateEvent::ERROR}},
        {"replaced", Answer::replaced(), {CheckUpdateEvent::ERROR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(mergeAgainst(archive({{"1", "云端"}}, version(7), share(version(7))), {{"1", "本地"}}));
        const QByteArray before = onDisk();
        m_ask->answerMerge(c.answer);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_ends, c.ends);
        EXPECT_EQ(onDisk(), before);
        EXPECT_EQ(modelNotes(), textsOfArchive(before));
        EXPECT_EQ(uploads(), 0);
        EXPECT_EQ(open()->shareData()->synchroTime, version(5));
    }
}

TEST_F(NetReplaceTest, CopyWithoutReadableNotesEndsTheMerge)
{
    platform::ZipArchive zip;
    zip.prependEntry(app::QxfFileData::FN_DATA, "not a map");
    zip.prependEntry(app::QxfFileData::FN_VER, version(7).toUtf8());
    EXPECT_FALSE(mergeAgainst(*zip.toBytes(), {{"1", "本地"}}));
    EXPECT_EQ(alertTip(), QStringLiteral("工作.qxf 文件已损坏,如有需要，请联系客服！"));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
}
