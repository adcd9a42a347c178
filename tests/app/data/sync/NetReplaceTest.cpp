#include "e2e/SyncFixture.h"

#include "app/view/component/win/SynReplaceWin.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EditEvent.h"

#include <QSet>

using app::CheckUpdateEvent;
using app::NetReplace;
using app::SynReplaceWin;
using calendar::DataManage;
using calendar::XmlObj;
using platform::Value;

class NetReplaceTest : public SyncFixture
{
protected:
    // Both sides changed since the last sync, and the user merges by hand.
    std::shared_ptr<SynReplaceWin> mergeAgainst(const QByteArray& serverArchive,
                                                const std::vector<NoteSpec>& local)
    {
        openLocal(archive(local, version(8), share(version(5))));
        files().put(FILE_ID, {version(7), serverArchive, NAME, "qxf", USER});
        EXPECT_EQ(sync(), QStringLiteral("alert"));
        phone::PhAlert::current()->choose(NetReplace::USER);
        EXPECT_TRUE(waitFor([&] { return NetReplace::getInstance().mergeWin() || !m_ends.isEmpty() || alertShown(); }));
        // Every case merges: a copy that cannot be merged leaves the screen as it was.
        const auto win = NetReplace::getInstance().mergeWin();
        return win ? win : std::make_shared<SynReplaceWin>();
    }

    // Each row as "L:" or "N:" and the note's id and title; a linked server row as "N=".
    static QStringList rowsOf(const SynReplaceWin& win)
    {
        QStringList rows;
        for (const SynReplaceWin::Row& row : win.rows())
            rows.append((row.isNet ? (row.group ? "N=" : "N:") : "L:") + row.xmlObj->id + ' ' + row.xmlObj->title);
        return rows;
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
    const auto win = mergeAgainst(
        legacyArchive(
            // Same in edit order, title, content, dates and category, as texts: kept aside.
            R"(<n id="1" i="1" t="买菜" m=""  col="0xff0000")" + date + "/>"
            // Another edit order, title or content: a pair.
            R"(<n id="2" i="4" t="开会" m="三楼")" + date + "/>"
            R"(<n id="3" i="1" t="看牙" m="下午")" + date + "/>"
            // Only on the server.
            R"(<n id="6" i="1" t="旅行" m="")" + date + "/>"),
        {{"1", "买菜"}, {"2", "开会", "三楼"}, {"3", "看牙"}, {"5", "只在本地"}});

    ASSERT_EQ(win->rows().size(), 6u);
    EXPECT_EQ(rowsOf(*win), (QStringList{"L:2 开会", "N=2 开会", "L:3 看牙", "N=3 看牙", "L:5 只在本地",
                                         "N:6 旅行"}));
    EXPECT_EQ(win->rows()[0].group, 1u);
    EXPECT_EQ(win->rows()[1].group, 0u);
    EXPECT_TRUE(win->isShown());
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
    const auto win = mergeAgainst(archive(same, version(7), share(version(7))), same);
    EXPECT_TRUE(win->rows().empty());
    win->enter();
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(serverNotes(), textsOfArchive(archive(same, {}, {})));
    EXPECT_EQ(files().copy(FILE_ID)->version, open()->getVersion());
}

TEST_F(NetReplaceTest, LeavingTheScreenChangesNothing)
{
    const auto win = mergeAgainst(archive({{"1", "云端"}}, version(7), share(version(7))), {{"1", "本地"}});
    const QByteArray before = onDisk();
    win->back();
    QCoreApplication::processEvents();
    // The screen's own "error", then the end of the sync.
    EXPECT_EQ(m_ends, (QStringList{CheckUpdateEvent::ERROR, CheckUpdateEvent::ERROR}));
    EXPECT_FALSE(win->isShown());
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(open()->shareData()->synchroTime, version(5));
}

TEST_F(NetReplaceTest, CopyWithoutReadableNotesEndsTheMerge)
{
    platform::ZipArchive zip;
    zip.prependEntry(app::QxfFileData::FN_DATA, "not a map");
    zip.prependEntry(app::QxfFileData::FN_VER, version(7).toUtf8());
    const auto win = mergeAgainst(*zip.toBytes(), {{"1", "本地"}});
    EXPECT_EQ(alertTip(), QStringLiteral("工作.qxf 文件已损坏,如有需要，请联系客服！"));
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::ERROR});
    EXPECT_TRUE(win->rows().empty());
}
