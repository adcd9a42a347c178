/*
 * Drives LocalFileList through simulated taps and a moving clock, and checks what the user would
 * see: rows, card size, alerts and the open file. The fixture builds a small top bar around the
 * list and writes real files into a folder of its own, so the listing, the disk and the GlobalFile
 * singleton can be compared. Opening takes two waits, one for the slide and one for the folder's
 * listing, which is why the tests go through a shared helper. The title toggles, so a test has to
 * close the list before it can open it again.
 */
#include "app/view/component/part/LocalFileList.h"

#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/part/LocalFileItem.h"
#include "app/view/component/win/NewFile.h"
#include "phone/ui/PhAlert.h"
#include "platform/core/Trackable.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using app::GlobalFile;
using app::GlobalSet;
using app::LocalFileItem;
using app::LocalFileList;
using phone::PhAlert;

namespace {

// The list under a stand-in top bar of the shipped "TopBarFace", placed as the top bar places it,
// over the home page; note files made in a documents folder of the test's own.
class LocalFileListTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // An ASSERT in a helper returns from that helper alone, so these two calls are wrapped to
        // stop SetUp as well; otherwise the lines after a failure would go on with null pointers.
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(makeBar());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    // The title grows with the screen's scale in height, as the top bar grows it.
    void makeBar()
    {
        // Called again after a change of screen size, so the earlier bar has to leave the page
        // first; two bars would otherwise both lie under the taps.
        if (bar)
            home->removeChild(*bar);
        bar = platform::make<platform::Container>();
        barSkin = pub::Skin::librarys().getSprite(QStringLiteral("TopBarFace"));
        ASSERT_TRUE(barSkin);
        bar->addChild(barSkin);
        bg = barSkin->getChildByName(QStringLiteral("bg"));
        GlobalSet::getInstance().renewSize(*bg, GlobalSet::ToWid::No);
        list = platform::make<LocalFileList>(barSkin);
        bar->addChild(list);
        bg->setAlpha(0.5);
        list->setX(bg->x());
        list->setY(bg->y() + bg->height());
        home->addChild(bar);
    }

    QString folder() const { return docs.filePath(QStringLiteral("QxFile")); }
    // A real, empty note file; it becomes the open one.
    static void noteFile(const QString& name) { GlobalFile::getInstance().newFile(name); }
    void otherFile(const QString& name) const
    {
        QFile file(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a note file");
    }
    bool onDisk(const QString& name) const { return QFileInfo::exists(folder() + QLatin1Char('/') + name); }
    void showTitle(const QString& text) const
    {
        std::dynamic_pointer_cast<platform::TextField>(barSkin->getChildByName(QStringLiteral("title")))
            ->setText(text);
    }

    // A press and release on the title, then the slide and the folder's listing.
    void tapTitle() { tap(193, 40); }
    // Expects a closed list, since the same tap closes an open one. The 600 outlast the growing of
    // the card, and settle then lets the folder's listing arrive as rows.
    void openList()
    {
        tapTitle();
        advance(600);
        settle();
    }
    // The rows on show, by their labels, top down.
    QStringList rows() const
    {
        QStringList labels;
        for (const auto& row : items())
            labels.append(row->fileName() + row->fileSort());
        return labels;
    }
    // Collects the row objects from the child named content, in child order, which the tests take
    // as top to bottom. Children of another type are skipped, and while there is no content the
    // result is empty.
    std::vector<std::shared_ptr<LocalFileItem>> items() const
    {
        std::vector<std::shared_ptr<LocalFileItem>> found;
        const auto content = std::dynamic_pointer_cast<platform::Container>(list->getChildByName("content"));
        for (int i = 0; content && i < content->numChildren(); ++i) {
            if (auto row = std::dynamic_pointer_cast<LocalFileItem>(content->getChildAt(i)))
                found.push_back(row);
        }
        return found;
    }
    std::shared_ptr<platform::StateButton> closeOf(const LocalFileItem& row) const
    {
        const auto rowSkin = std::dynamic_pointer_cast<platform::Container>(row.getChildAt(0));
        return std::dynamic_pointer_cast<platform::StateButton>(
            rowSkin->getChildByName(QStringLiteral("close")));
    }
    void tapOnClose(int row) { tapOn(*closeOf(*items().at(row))); }
    void tapOnRow(int row)
    {
        // 100 px in from the left edge at mid-height, clear of the delete button, so the tap means
        // open.
        const QRectF box = items().at(row)->getBounds(&stage());
        tap(box.left() + 100, box.center().y());
    }
    static QString openName()
    {
        const auto file = GlobalFile::getInstance().currentFile();
        return file ? file->name() : QString();
    }
    // The open file's bytes, once an open under way has them.
    void opened() { settle(); }

    std::shared_ptr<platform::Container> bar;
    std::shared_ptr<platform::Container> barSkin;
    std::shared_ptr<platform::DisplayObject> bg;
    std::shared_ptr<LocalFileList> list;
};

TEST_F(LocalFileListTest, OpeningGrowsTheTitleIntoTheListOfNoteFilesAndClosingPutsItBack)
{
    // Eight entries go into the folder and three are to show. The text file, the name with a
    // second dot, the bare extension, the capital QXF and the folder named like a note are left
    // out, while qxs counts as a note file beside qxf.
    noteFile("工作");
    noteFile("b");
    otherFile("a.txt");
    otherFile("计划.2014.qxf");
    otherFile(".qxf");
    otherFile("笔记.QXF");
    ASSERT_TRUE(QDir().mkpath(folder() + "/目录.qxf"));
    GlobalFile::getInstance().newFile("c", GlobalFile::IsSave::Yes);
    QFile::rename(folder() + "/c.qxf", folder() + "/c.qxs");

    tapTitle();
    // Checked before the clock moves: the list counts as open from the tap on, and isShowing
    // covers the time the card is growing.
    EXPECT_TRUE(list->isShowing());
    EXPECT_TRUE(list->isOpen());
    EXPECT_FALSE(list->visible()) << "the rows show once the card has grown";
    advance(600);
    EXPECT_FALSE(list->isShowing());
    EXPECT_DOUBLE_EQ(bg->width(), 460);
    EXPECT_DOUBLE_EQ(bg->height(), 600);
    EXPECT_DOUBLE_EQ(bg->alpha(), 1);
    EXPECT_DOUBLE_EQ(barSkin->getChildByName("tag")->rotation(), 180);
    settle();
    EXPECT_TRUE(list->visible());
    EXPECT_EQ(rows(), QStringList({"b.qxf", "c.qxs", "工作.qxf"}));
    EXPECT_EQ(list->listAry().size(), 8u) << "every entry of the folder is kept";
    ASSERT_TRUE(list->newBtn->visible());
    EXPECT_DOUBLE_EQ(list->newBtn->getBounds(&stage()).bottom(), bg->getBounds(&stage()).bottom());
    const QRectF last = items().back()->getBounds(&stage());
    EXPECT_LT(last.bottom(), list->newBtn->getBounds(&stage()).top());

    tapTitle();
    // Nothing is advanced after this tap, so the close has to take effect at once: size, alpha,
    // tag and cover are back before a frame passes.
    EXPECT_FALSE(list->isOpen());
    EXPECT_FALSE(list->visible());
    EXPECT_FALSE(list->newBtn->visible());
    EXPECT_DOUBLE_EQ(bg->width(), 366);
    EXPECT_DOUBLE_EQ(bg->height(), 56);
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(barSkin->getChildByName("tag")->rotation(), 0);
    EXPECT_EQ(bar->getChildByName("localListCover"), nullptr);

    // Each opening lays the cover again, just under the list.
    openList();
    const auto cover = bar->getChildByName("localListCover");
    ASSERT_TRUE(cover);
    EXPECT_EQ(bar->getChildIndex(*cover), bar->getChildIndex(*list) - 1);
    // Beyond the list's own catch area the cover keeps the press in the bar.
    EXPECT_EQ(stage().pointerTarget({470, 790}).get(), bar.get()) << "the page beneath takes no press";
    list->close();
}

TEST_F(LocalFileListTest, APressBelowTheBandAndOutsideTheCardCloses)
{
    noteFile("a");
    struct Case
    {
        const char* what;
        QPointF at;
        bool staysOpen;
    };
    // A single row leaves room in the card, so y 526 falls under it and above the button. x 476 is
    // right of the 460 px card; at y 5 it is still in the bar's band and keeps the list open, at y
    // 300 it closes it.
    const std::vector<Case> cases{
        {"above the band, beside the card", {476, 5}, true},
        {"inside the card, between the rows and the button", {240, 526}, true},
        {"below the card", {240, 700}, false},
        {"beside the card", {476, 300}, false},
        {"the title", {193, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openList();
        ASSERT_TRUE(list->isOpen());
        tap(c.at.x(), c.at.y());
        EXPECT_EQ(list->isOpen(), c.staysOpen);
        // Cases that kept the list open need this close, or the next openList would toggle it
        // shut.
        list->close();
    }
}

TEST_F(LocalFileListTest, ALoneNoteFileCannotBeDeletedWhateverElseTheFolderHolds)
{
    struct Case
    {
        const char* what;
        QStringList notes;
        QStringList others;
        bool deletable;
    };
    // Only note files count towards the two that make a delete possible. In the second case the
    // folder holds three entries, yet b.txt and c.2.qxf are no note files, so a stays undeletable.
    const std::vector<Case> cases{
        {"one note file", {"a"}, {}, false},
        {"one note file beside other entries", {"a"}, {"b.txt", "c.2.qxf"}, false},
        {"two note files", {"a", "b"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        for (const QString& name : c.notes)
            noteFile(name);
        for (const QString& name : c.others)
            otherFile(name);
        list->refreshItem();
        settle();
        for (const auto& row : items()) {
            EXPECT_EQ(row->showClose(), c.deletable);
            EXPECT_EQ(closeOf(*row)->enabled(), c.deletable);
            EXPECT_DOUBLE_EQ(closeOf(*row)->alpha(), c.deletable ? 1 : 0.2);
        }
    }

    // A tap on the dimmed button opens the file, as the rest of the row does.
    GlobalFile::getInstance().newFile("c");
    QFile::remove(folder() + "/b.qxf");
    QFile::remove(folder() + "/c.qxf");
    list->refreshItem();
    openList();
    ASSERT_EQ(rows(), QStringList({"a.qxf"}));
    tapOnClose(0);
    opened();
    EXPECT_FALSE(PhAlert::current() && PhAlert::current()->isShown());
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(openName(), QStringLiteral("a.qxf"));
    EXPECT_TRUE(onDisk("a.qxf"));
}

TEST_F(LocalFileListTest, ATapOnARowClosesTheListAndOpensThatFile)
{
    noteFile("a");
    // b is made last and is therefore the open file, so finding a.qxf open later shows that the
    // row's tap did it.
    noteFile("b");
    openList();
    const auto row = items().at(0);
    tapOnRow(0);
    EXPECT_FALSE(list->isOpen());
    opened();
    EXPECT_EQ(openName(), QStringLiteral("a.qxf"));
    EXPECT_DOUBLE_EQ(row->getChildAt(0)->alpha(), 1) << "the press's highlight ends with the release";
}

TEST_F(LocalFileListTest, DeletingAsksFirstAndRereadsTheFolder)
{
    noteFile("a");
    noteFile("b");
    noteFile("c");
    openList();
    ASSERT_EQ(rows(), QStringList({"a.qxf", "b.qxf", "c.qxf"}));

    tapOnClose(0);
    const auto alert = PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    EXPECT_EQ(alert->title(), LocalFileItem::DEL_TITLE);
    EXPECT_EQ(alert->tip(), LocalFileItem::DEL_TIP);
    ASSERT_EQ(alert->buttons().length(), 2);
    EXPECT_EQ(alert->buttons().at(0).get("label").toString(), QStringLiteral("删除"));
    EXPECT_EQ(alert->buttons().at(1).get("label").toString(), QStringLiteral("取消"));
    // Cancel comes first on the same row: the file and the rows must be as before, and the second
    // tap must bring the question again.
    ASSERT_TRUE(alert->choose("cancel"));
    settle();
    EXPECT_TRUE(onDisk("a.qxf"));
    EXPECT_EQ(rows(), QStringList({"a.qxf", "b.qxf", "c.qxf"}));

    tapOnClose(0);
    ASSERT_TRUE(PhAlert::current()->choose("enter"));
    // Looked at before settle, so the file has to be gone from the disk as soon as the answer is
    // given; only the new listing takes time.
    EXPECT_FALSE(onDisk("a.qxf"));
    settle();
    EXPECT_TRUE(list->isOpen());
    EXPECT_EQ(rows(), QStringList({"b.qxf", "c.qxf"}));
    EXPECT_EQ(openName(), QStringLiteral("c.qxf")) << "another file's delete leaves the open one";
}

TEST_F(LocalFileListTest, DeletingTheOpenFileOpensTheFirstNoteFileLeft)
{
    // 0.txt and the folder 1.qxf sort ahead of b.qxf, so simply taking the first entry of the
    // folder would pick the wrong one. a is made last to be both the open file and the first row.
    otherFile("0.txt");
    ASSERT_TRUE(QDir().mkpath(folder() + "/1.qxf"));
    noteFile("b");
    noteFile("c");
    noteFile("a");
    openList();
    ASSERT_EQ(rows(), QStringList({"a.qxf", "b.qxf", "c.qxf"}));
    tapOnClose(0);
    ASSERT_TRUE(PhAlert::current()->choose("enter"));
    settle();
    opened();
    EXPECT_FALSE(onDisk("a.qxf"));
    EXPECT_EQ(openName(), QStringLiteral("b.qxf")) << "neither the text file nor the folder";
    EXPECT_EQ(rows(), QStringList({"b.qxf", "c.qxf"}));
}

TEST_F(LocalFileListTest, DeletingTheLastNoteFileLeavesANewOneUnderAFreeName)
{
    // The default name is taken by a folder, so the new file needs another.
    ASSERT_TRUE(QDir().mkpath(folder() + "/" + app::QxfFileData::NEW_NAME + ".qxf"));
    noteFile("b");
    noteFile("a");
    openList();
    ASSERT_EQ(rows(), QStringList({"a.qxf", "b.qxf"}));
    // Gone behind the list's back: the listing still offers the delete.
    QFile::remove(folder() + "/b.qxf");
    tapOnClose(0);
    ASSERT_TRUE(PhAlert::current()->choose("enter"));
    settle();
    // The folder holds the plain default name, so the new file gets a 1 behind it. The folder
    // itself makes no row, which leaves this one entry.
    const QString fresh = app::QxfFileData::NEW_NAME + "1.qxf";
    EXPECT_TRUE(onDisk(fresh));
    EXPECT_EQ(openName(), fresh);
    EXPECT_EQ(rows(), QStringList({fresh}));
}

TEST_F(LocalFileListTest, RowsThatArriveAfterTheCloseStayHiddenUntilTheNextOpening)
{
    noteFile("a");
    openList();
    noteFile("b");
    list->refreshItem();
    // Closed while the new listing is still on its way; settle then delivers the rows to a closed
    // list, which must take them without showing.
    list->close();
    settle();
    EXPECT_FALSE(list->visible());
    EXPECT_FALSE(list->newBtn->visible());
    EXPECT_EQ(rows(), QStringList({"a.qxf", "b.qxf"}));

    // c is on disk, but the next opening shows the rows already held, a and b.
    noteFile("c");
    openList();
    EXPECT_TRUE(list->visible());
    EXPECT_EQ(rows(), QStringList({"a.qxf", "b.qxf"}))
        << "nothing but a delete or a new-file screen re-reads";
}

TEST_F(LocalFileListTest, TheNewFileButtonOpensTheNewFileScreenWhoseFileIsListedNextTime)
{
    noteFile("a");
    openList();
    // A clear accent button on the card, left of its label; it dims while pressed.
    EXPECT_EQ(QColor(headless().image().pixel(60, 577)), QColor(0x41, 0x7A, 0x6B));
    // Press and release are sent apart, because the 0.6 lasts only while the button is held and a
    // whole tap would run past it.
    headless().press(240, 577);
    EXPECT_DOUBLE_EQ(list->newBtn->alpha(), 0.6);
    headless().release(240, 577);
    EXPECT_FALSE(list->isOpen());
    advance(600);
    const auto screen = std::dynamic_pointer_cast<app::NewFile>(history().currentPage());
    ASSERT_TRUE(screen);
    EXPECT_DOUBLE_EQ(list->newBtn->alpha(), 1);
    headless().typeText("计划");
    tap(120, 740);
    advance(600);
    EXPECT_TRUE(onTop(*home));
    // No refreshItem here: the visit to the new-file screen is what makes the list read the folder
    // again.
    openList();
    EXPECT_EQ(rows(), QStringList({"a.qxf", "计划.qxf"}));
}

TEST_F(LocalFileListTest, AtEitherScreenSizeTheTitleOpensTheListAndTheNewFileButtonKeepsItsShape)
{
    noteFile("a");
    for (const ScreenSize& c : kBothScreens) {
        SCOPED_TRACE(c.name());
        useScreen(c);
        // The bar is built again after useScreen, because its sizes are taken from the scale while
        // it is made.
        ASSERT_NO_FATAL_FAILURE(makeBar());
        const double barHeight = bg->height();
        EXPECT_GT(barHeight * 2, 100 * c.scale) << "a title taller than 100 px at 1080";

        const auto clickTag = barSkin->getChildByName(QStringLiteral("clickTag"));
        tapOn(*clickTag);
        advance(600);
        settle();
        EXPECT_TRUE(list->isOpen());
        EXPECT_EQ(rows(), QStringList{"a.qxf"});
        // The row grows too, its delete button whole, its name in the middle of its card.
        const auto row = items().at(0);
        const auto rowSkin = std::dynamic_pointer_cast<platform::Container>(row->getChildAt(0));
        const auto name =
            std::dynamic_pointer_cast<platform::TextField>(rowSkin->getChildByName(QStringLiteral("label")));
        const QRectF card = rowSkin->getChildByName(QStringLiteral("bg"))->getBounds(&stage());
        const QRectF cross = closeOf(*row)->getBounds(&stage());
        EXPECT_EQ(name->defaultTextFormat().size, std::ceil(22 * c.scale));
        EXPECT_DOUBLE_EQ(card.height(), 64 * c.scale);
        EXPECT_NEAR(cross.width() / cross.height(), 56.0 / 64, 0.01);
        EXPECT_DOUBLE_EQ(cross.height(), card.height());
        EXPECT_NEAR(name->getBounds(&stage()).center().y(), card.center().y(), 1);
        EXPECT_LE(cross.right(), bg->getBounds(&stage()).right()) << "inside the list";
        const auto button = list->newBtn;
        EXPECT_DOUBLE_EQ(button->height(), 70 * c.scale);
        EXPECT_DOUBLE_EQ(button->getBounds(&stage()).bottom(), bg->getBounds(&stage()).bottom());
        // Scaled whole: the label is not stretched upright.
        const auto icon =
            std::dynamic_pointer_cast<platform::Container>(button->getChildByName(QStringLiteral("icon")));
        const QRectF drawn = icon->getBounds(&stage());
        // Compares the icon's proportions on the stage with those in its own coordinates. Equal
        // ratios mean one factor for both directions, and the next check pins that factor to the
        // screen's scale.
        EXPECT_NEAR(drawn.width() / drawn.height(),
                    icon->getBounds(icon.get()).width() / icon->getBounds(icon.get()).height(), 0.01);
        EXPECT_NEAR(drawn.height(), icon->getBounds(icon.get()).height() * c.scale, 0.01);
        EXPECT_NEAR(drawn.center().y(),
                    button->getChildByName(QStringLiteral("bg"))->getBounds(&stage()).center().y(), 1);

        if (c.scale > 1) {
            ASSERT_TRUE(headless().screenshot("local-file-rows-1080x1920.png"));
        }
        // A press on the top bar's band, which grows too, right of the card leaves it open; one on the
        // title closes it.
        tap(c.width - 5, 60 * c.scale);
        EXPECT_TRUE(list->isOpen());
        tapOn(*clickTag);
        EXPECT_FALSE(list->isOpen());
        EXPECT_EQ(bg->height(), barHeight) << "back to the bar";
    }
}

TEST_F(LocalFileListTest, InListModeTheOpenListFreezesTheWebViewAndTheCloseReleasesIt)
{
    noteFile("a");
    // The hook's callbacks are tied to this owner and write into the local list of calls.
    // GlobalSet is a singleton that outlives the test, so the hook is reset at the end; left in
    // place, it would still refer to these locals.
    platform::Trackable owner;
    QStringList calls;
    GlobalSet& set = GlobalSet::getInstance();
    set.listModeWin = GlobalSet::ListModeHook{
        platform::Callback<void(GlobalSet::IsLock)>(
            &owner,
            [&calls](GlobalSet::IsLock lock) {
                calls.append(lock == GlobalSet::IsLock::Yes ? "freeze lock" : "freeze");
            }),
        platform::Callback<void()>(&owner, [&calls] { calls.append("openLock"); }),
        platform::Callback<void(bool)>(&owner, [&calls](bool) { calls.append("webVisible"); }),
    };
    // month is the control: the same opening and closing must call nothing there. In list mode the
    // opening freezes with the lock once and the closing releases it once, and webVisible is
    // called in neither mode.
    for (const QString& mode : {QStringLiteral("month"), QStringLiteral("list")}) {
        SCOPED_TRACE(mode.toStdString());
        set.modeID = mode;
        calls.clear();
        openList();
        tapTitle();
        EXPECT_EQ(calls, mode == "list" ? QStringList({"freeze lock", "openLock"}) : QStringList());
    }
    set.listModeWin.reset();
}

TEST_F(LocalFileListTest, Screenshot)
{
    for (const QString& name : {QStringLiteral("工作"), QStringLiteral("生活"), QStringLiteral("2014年计划")})
        noteFile(name);
    GlobalFile::getInstance().openFile("工作.qxf");
    settle();
    // The fixture's bar has only the skin and the list, so the title is written here by hand.
    showTitle("工作.qxf");
    ASSERT_TRUE(headless().screenshot("local-file-list-closed.png"));
    openList();
    ASSERT_TRUE(headless().screenshot("local-file-list.png"));
    list->close();
}

} // namespace
