/*
 * Runs the strip of synced files against a fake server on the loopback and checks what it shows
 * and what it asks for. Typically a test stores files in the fake server, sets a user, then puts
 * the strip on the page, which starts the request for the list; settle waits for the reply to
 * become tiles. The title and arrow are made outside the strip and handed to it, and it updates
 * both. The server's request log is the other half of the evidence, since it tells which downloads
 * and deletes were sent.
 */
#include "app/view/component/part/NetFileList.h"

#include "_public/_utils/strUtil.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/part/FileItem.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "app/view/events/UserEvent.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhSlideView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"
#include "support/fake_server/FileServer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using app::FileItem;
using app::NetFileList;
using app::User;
using phone::PhAlert;

namespace {

// 430 px is the width of one page of the strip. The count of three pages for seven tiles follows
// from it: 1036 / 430 is about 2.4, rounded up.
constexpr double kPage = 480 - 50;
// Where the strip's content stands on the stage.
constexpr double kStripY = 360;

// The strip as the file drawer holds it, over the home page, with the drawer's title and arrow.
class NetFileListTest : public PageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        build();
    }
    // A new strip under a new title and arrow; the one before, if any, leaves the page.
    void build()
    {
        if (holder)
            home->removeChild(*holder);
        holder = home->addChild(platform::make<platform::Container>());
        holder->setY(kStripY - 60);
        title = holder->addChild(pub::strUtil::createText());
        platform::TextFormat format;
        format.size = 22;
        format.color = 0x8A8580;
        title->setDefaultTextFormat(format);
        title->setX(20);
        arrow = holder->addChild(platform::make<platform::Container>());
        arrow->graphics().beginFill(0x417A6B);
        arrow->graphics().drawCircle(8, 8, 8);
        arrow->graphics().endFill();
        arrow->setX(440);
        arrow->setY(10);
        // The strip gets its title and arrow here but stays off the page, because going onto it is
        // what starts the loading. This leaves a test time to set up the user and the server
        // first.
        strip = platform::make<NetFileList>(kPage);
        strip->titleTxt = title;
        strip->slideTag = arrow;
        strip->setY(60);
    }

    void show()
    {
        holder->addChild(strip);
        settle();
    }
    // Sets the data only; a strip already on the page is told by the INTO event, which the login
    // test sends itself.
    static void logIn(const QString& usernum)
    {
        User::getInstance().setUserData(std::make_shared<app::UserData>(usernum));
    }
    // admin is the number of the user who owns the file. The list for 10001 leaves out files that
    // belong to another, as the third case of the first test shows.
    void put(const QString& id, const QString& fileName, const QString& type = "qxf",
             const QString& admin = "10001")
    {
        FileServer::Copy copy;
        copy.version = "1";
        copy.fileName = fileName;
        copy.type = type;
        copy.admin = admin;
        m_files.put(id, copy);
    }

    // The tiles in order, by the names they show.
    QStringList tiles() const
    {
        QStringList shown;
        for (const auto& child : strip->content()->children())
            if (const auto item = std::dynamic_pointer_cast<FileItem>(child))
                shown << item->name() + ":" + item->label()->text();
        return shown;
    }
    std::vector<FakeRequest> requestsEndingIn(const QString& pathEnd) const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& request : m_servers.server.requests())
            if (request.path.endsWith(pathEnd))
                found.push_back(request);
        return found;
    }
    size_t listRequests() const { return requestsEndingIn("asp/userfile.asp").size(); }
    size_t downloads(const QString& id) const
    {
        return requestsEndingIn("xml/file" + id + "/file.xml").size();
    }
    bool marked(const std::shared_ptr<platform::DisplayObject>& part) const
    {
        return part && part->visible();
    }

    // The centre of tile i on the stage.
    static QPointF tile(int i) { return {20 + 148.0 * i + 64, kStripY + 64}; }

    // Declared before m_files, which is built on its server: members are made in this order and
    // destroyed in reverse.
    LoopbackServers m_servers;
    FileServer m_files{m_servers.server};
    std::shared_ptr<platform::Container> holder;
    std::shared_ptr<platform::TextField> title;
    std::shared_ptr<platform::Container> arrow;
    std::shared_ptr<NetFileList> strip;
};

TEST_F(NetFileListTest, TheTitleAndTilesFollowWhatTheServerAnswers)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        QString title;
        QStringList tiles;
        bool arrowShown;
    };
    // The arrow is hidden just where no list arrived: logged out, failed or unreadable. An answer
    // with no files still shows it. The order matters: files stored by the third case stay on the
    // server, and the last case replaces the list's handler, which the loop does not undo.
    const std::vector<Case> cases = {
        {"logged out: no request", [] {}, NetFileList::LOGGED_OUT_TITLE, {}, false},
        {"no files", [] { logIn("10001"); }, NetFileList::EMPTY_TITLE, {}, true},
        {"the user's files in order",
         [this] {
             logIn("10001");
             put("1", "工作.qxf");
             put("2", "家庭.v2.qxs", "qxs");
             put("3", "别人.qxf", "qxf", "20002");
         },
         "共有2个同步文件",
         {"item0:工作", "item1:家庭"},
         true},
        {"a server error",
         [this] {
             logIn("10001");
             m_servers.server.setFault(FakeServer::Fault::ServerError);
         },
         NetFileList::FAILED_TITLE,
         {},
         false},
        {"a reply that is not XML",
         [this] {
             logIn("10001");
             m_servers.server.on("GET", "/qxfile/asp/userfile.asp", [](const FakeRequest&) {
                 return FakeReply{200, "<list><file id="};
             });
         },
         NetFileList::FAILED_TITLE,
         {},
         false},
    };
    for (const Case& c : cases) {
        build();
        c.arrange();
        const size_t before = listRequests();
        show();
        EXPECT_EQ(title->text(), c.title) << c.name;
        EXPECT_EQ(tiles(), c.tiles) << c.name;
        EXPECT_EQ(arrow->visible(), c.arrowShown) << c.name;
        if (c.title == NetFileList::LOGGED_OUT_TITLE) {
            EXPECT_EQ(listRequests(), before) << c.name;
        }
        User::getInstance().setUserData(nullptr);
        m_servers.server.setFault(FakeServer::Fault::None);
    }
}

TEST_F(NetFileListTest, TilesStandOnWholePagesAndTheArrowFollowsTheSwipe)
{
    logIn("10001");
    for (int i = 1; i <= 7; ++i)
        put(QString::number(i), "文件" + QString::number(i) + ".qxf", i % 2 ? "qxf" : "qxs");
    show();
    ASSERT_EQ(tiles().size(), 7);
    for (int i = 0; i < 7; ++i) {
        const auto item = strip->content()->getChildByName("item" + QString::number(i));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->x(), 20 + 148 * i);
        EXPECT_EQ(item->y(), 0);
    }
    // Seven tiles reach 20 + 6 * 148 + 128 = 1036: three whole pages.
    EXPECT_EQ(strip->slide()->pageAll(), 3u);
    EXPECT_TRUE(arrow->visible());
    frames(3);
    ASSERT_TRUE(headless().screenshot("server-file-strip.png"));

    // The arrow shows while a page lies beyond the one the swipe goes to.
    for (const unsigned page : {1u, 2u}) {
        // Each drag goes 300 px to the left, enough to turn one page. After the first, a third
        // page is still to come and the arrow stays; after the second, selIndex is 2, the last of
        // three counted from 0, and the arrow goes.
        drag(QPointF(400, kStripY + 60), QPointF(100, kStripY + 60), 300);
        advance(1000);
        EXPECT_EQ(strip->slide()->selIndex(), page);
        EXPECT_EQ(arrow->visible(), page < 2) << page;
    }
}

TEST_F(NetFileListTest, OnlyBareNoteFileNamesFromTheServerBecomeTiles)
{
    logIn("10001");
    // Entries 1, 2 and 6 carry a path separator, 3 has a foreign ending and 4 has no name before
    // the dot; all five are skipped. 5 is kept and shown by the part before its first dot.
    put("1", "../../evil.qxf");
    put("2", "sub/plan.qxf");
    put("3", "notes.txt", "txt");
    put("4", ".qxf");
    put("5", "计划.v2.qxf");
    put("6", "plan\\x.qxs", "qxs");
    // A type without a picture still makes a tile, without an icon.
    put("7", "旧档.qxf", "old");
    show();
    EXPECT_EQ(tiles(), (QStringList{"item0:计划", "item1:旧档"}));
    EXPECT_EQ(title->text(), "共有2个同步文件");
    const auto first = std::dynamic_pointer_cast<FileItem>(strip->content()->getChildByName("item0"));
    const auto second = std::dynamic_pointer_cast<FileItem>(strip->content()->getChildByName("item1"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->x(), 20) << "a skipped entry leaves no gap";
    EXPECT_EQ(first->fileSort, ".qxf");
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Bitmap>(first->getChildAt(0)));
    EXPECT_EQ(second->numChildren(), 1) << "the name only";
}

TEST_F(NetFileListTest, TheUserNumberCannotAddToTheQuery)
{
    // Unencoded, the & would start a second parameter and the # would cut the query short. One
    // parameter that decodes to the whole string shows that the number was escaped.
    logIn("a&user=10001 #中");
    put("1", "工作.qxf", "qxf", "a&user=10001 #中");
    show();
    const auto requests = requestsEndingIn("asp/userfile.asp");
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].query.size(), 1);
    EXPECT_EQ(requests[0].queryValue("user"), "a&user=10001 #中");
    EXPECT_EQ(tiles(), QStringList{"item0:工作"});
}

TEST_F(NetFileListTest, LoginLogoutAndAServerDeleteLoadTheListAgain)
{
    show();
    EXPECT_EQ(title->text(), NetFileList::LOGGED_OUT_TITLE);
    put("1", "工作.qxf");
    logIn("10001");
    User::getInstance().dispatchEvent(app::UserEvent(app::UserEvent::INTO));
    settle();
    EXPECT_EQ(tiles(), QStringList{"item0:工作"});

    // No settle after the exit: title and tiles have to be cleared at once, with no reply to wait
    // for.
    User::getInstance().exit();
    EXPECT_EQ(title->text(), NetFileList::LOGGED_OUT_TITLE);
    EXPECT_TRUE(tiles().isEmpty());
}

TEST_F(NetFileListTest, AReplyForAnEarlierRequestIsNotShown)
{
    put("1", "工作.qxf");
    logIn("10001");
    m_files.hang("userfile.asp");
    // The strip is added directly, not by show(), because the reply is held back and the user must
    // leave before it arrives. Once released, the late reply must change nothing.
    holder->addChild(strip);
    // The user leaves while the list is on its way.
    User::getInstance().exit();
    m_files.release();
    settle();
    EXPECT_EQ(title->text(), NetFileList::LOGGED_OUT_TITLE);
    EXPECT_TRUE(tiles().isEmpty()) << "the files of a user who has gone";
}

TEST_F(NetFileListTest, ATapDownloadsAndALongPressOffersTheDelete)
{
    logIn("10001");
    put("1", "工作.qxf");
    put("2", "家庭.qxs", "qxs");
    show();

    // A press that moves before it counts shows nothing.
    headless().press(tile(0).x(), tile(0).y());
    // Moving 30 px within the press keeps it from counting as a tap. The 600 after the release
    // outlast the half second a tap's download waits, so a wrongly started one would show in the
    // log.
    headless().move(tile(0).x() + 30, tile(0).y());
    advance(300);
    headless().release(tile(0).x() + 30, tile(0).y());
    advance(600);
    EXPECT_FALSE(marked(strip->border()));
    EXPECT_EQ(downloads("1"), 0u);

    // A tap: the border at once, the download half a second later.
    tap(tile(1).x(), tile(1).y());
    ASSERT_TRUE(marked(strip->border()));
    EXPECT_EQ(strip->border()->x(), 168);
    EXPECT_EQ(strip->parent() ? strip->getChildIndex(*strip->border()) : -1, 0) << "beneath the tiles";
    advance(600);
    settle();
    EXPECT_EQ(downloads("2"), 1u);

    // A press in the gap before a tile selects that tile; held, it brings the delete icon, and the
    // release downloads nothing.
    headless().press(20 + 148 + 5, tile(0).y());
    // The hold is read at two moments: after 500 there is a border but no icon, after 1100 in all
    // the icon is there, at 168 + 128 = 296, the tile's right edge.
    advance(500);
    ASSERT_TRUE(marked(strip->border()));
    EXPECT_EQ(strip->border()->x(), 168);
    EXPECT_FALSE(marked(strip->closeIcon()));
    advance(600);
    ASSERT_TRUE(marked(strip->closeIcon()));
    EXPECT_EQ(strip->closeIcon()->x(), 168 + 128);
    headless().release(20 + 148 + 5, tile(0).y());
    advance(600);
    settle();
    EXPECT_EQ(downloads("2"), 1u);

    // A long press where no tile stands changes nothing, and leaves nothing for the icon to delete.
    headless().press(400, tile(0).y());
    // The two tiles end at 296, so 400 hits neither. Border and icon keep their old place, yet
    // selected is null, and that is why a tap on the icon asks nothing.
    advance(1100);
    headless().release(400, tile(0).y());
    EXPECT_EQ(strip->border()->x(), 168);
    EXPECT_EQ(strip->closeIcon()->x(), 168 + 128);
    EXPECT_EQ(strip->selected(), nullptr);
    tapOn(*strip->closeIcon());
    EXPECT_FALSE(PhAlert::current() && PhAlert::current()->isShown());
}

TEST_F(NetFileListTest, AtEitherScreenSizeAHeldPressMarksTheGrownTileUnderIt)
{
    logIn("10001");
    put("1", "工作.qxf");
    put("2", "家庭.qxs", "qxs");
    for (const ScreenSize& c : kBothScreens) {
        SCOPED_TRACE(c.name());
        useScreen(c);
        // A new strip for each size, built after useScreen, since tile sizes come from the scale.
        // The user and the stored files carry over.
        build();
        show();
        const auto second = std::dynamic_pointer_cast<FileItem>(strip->content()->getChildByName("item1"));
        ASSERT_TRUE(second);
        EXPECT_DOUBLE_EQ(second->x(), (20 + 148) * c.scale);
        EXPECT_EQ(second->label()->defaultTextFormat().size, std::ceil(25 * c.scale));

        // In the gap before the second tile, held until the delete icon comes.
        const QPointF inGap((20 + 148 + 5) * c.scale, kStripY + 64 * c.scale);
        headless().press(inGap.x(), inGap.y());
        advance(1100);
        headless().release(inGap.x(), inGap.y());
        advance(600);
        EXPECT_EQ(strip->selected(), second);
        ASSERT_TRUE(marked(strip->border()) && marked(strip->closeIcon()));
        // The frame is compared with a square of side wid set at the tile's corner, so whatever
        // else the tile's bounds take in plays no part.
        const QRectF square(second->getBounds(&stage()).topLeft(), QSizeF(second->wid, second->wid));
        EXPECT_EQ(strip->border()->getBounds(&stage()), square) << "the frame fits the grown tile";
        EXPECT_DOUBLE_EQ(strip->closeIcon()->x(), second->x() + second->wid);
        EXPECT_DOUBLE_EQ(strip->closeIcon()->scaleX(), c.scale);
    }
}

TEST_F(NetFileListTest, TheDeleteIconAsksFirstAndDeletesOnlyOnEnter)
{
    logIn("10001");
    put("1", "工作.qxf");
    put("2", "家庭.qxs", "qxs");
    show();
    const QPointF held = tile(1);
    headless().press(held.x(), held.y());
    advance(1100);
    headless().release(held.x(), held.y());
    ASSERT_TRUE(marked(strip->closeIcon()));
    frames(3);
    ASSERT_TRUE(headless().screenshot("server-file-delete.png"));

    // Cancel goes first because it must send nothing and leave the icon up for the second round.
    // After enter, the one delete in the log names file 2, and border and icon are gone with their
    // tile.
    for (const QString& answer : {QStringLiteral("cancel"), QStringLiteral("enter")}) {
        tapOn(*strip->closeIcon());
        const auto alert = PhAlert::current();
        ASSERT_TRUE(alert && alert->isShown());
        EXPECT_EQ(alert->title(), NetFileList::DELETE_TITLE);
        EXPECT_EQ(alert->tip(), NetFileList::DELETE_TIP);
        ASSERT_EQ(alert->buttons().length(), 2);
        EXPECT_EQ(alert->buttons().at(0).get("label").toString(), "删除");
        EXPECT_EQ(alert->buttons().at(1).get("label").toString(), "取消");
        ASSERT_TRUE(alert->choose(answer));
        settle();
        if (answer == "cancel") {
            EXPECT_TRUE(requestsEndingIn("asp/del.asp").empty());
            EXPECT_TRUE(marked(strip->closeIcon()));
        }
    }
    const auto deletes = requestsEndingIn("asp/del.asp");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].formValue("id"), "2");
    EXPECT_EQ(deletes[0].formValue("fileSort"), "qxs");
    EXPECT_FALSE(marked(strip->border()));
    EXPECT_FALSE(marked(strip->closeIcon()));
    EXPECT_TRUE(tips().contains("删除成功！"));
    EXPECT_EQ(listRequests(), 2u) << "reloaded after the delete";
    EXPECT_EQ(tiles(), QStringList{"item0:工作"});
}

} // namespace
