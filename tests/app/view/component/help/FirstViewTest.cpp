/*
 * Runs the intro, a row of pictures with a start page behind them, over a temporary app folder
 * whose pictures are present, missing or damaged as a case asks. A test lays the pictures first,
 * then shows the intro, which loads them, and then swipes or taps and looks at the page row, the
 * pager and the screen's pixels. The order matters, since the intro has to find the folder filled
 * when it starts to load. Loopback servers take its network request, and a fake stands in for
 * messages to the user.
 */
#include "app/view/component/help/FirstView.h"

#include "app/data/GlobalFile.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "app/view/component/win/NewFile.h"
#include "phone/ui/PhSlideView.h"
#include "platform/core/Make.h"
#include "platform/io/Folders.h"
#include "support/FakeAskUser.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using app::FirstView;

namespace {

// The real pictures are copied from here; the intro itself reads the temporary folder.
const QString ImgDir = QStringLiteral(BRISLOOM_ASSETS_DIR) + QStringLiteral("/data/img/");

// The intro over an app folder of the test's own that holds the pictures a case leaves there.
class FirstViewTest : public PageFixture
{
protected:
    // Missing leaves no file at all, while Damaged leaves a file that opens but cannot be decoded.
    // Both must cost the intro that page and nothing more.
    enum class Picture { Present, Missing, Damaged };

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        platform::Folders::setInstallFolder(m_install.path());
        ask = &FakeAskUser::install();
    }
    void TearDown() override
    {
        // A test that fails early may have no view yet, and one that taps a button ends with a
        // view that has already left the stage, so both are checked before the removal.
        if (view && view->parent())
            view->parent()->removeChild(*view);
        view.reset();
        platform::Folders::setInstallFolder({});
    }

    // The place in the list is the number in the file name: entry 1 decides about h1.jpg. A fatal
    // failure in here ends this function alone, which is why callers that must stop wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void lay(const std::vector<Picture>& pictures) const
    {
        for (int k = 0; k < int(pictures.size()); ++k) {
            const QString name = QStringLiteral("data/img/h%1.jpg").arg(k);
            // Cases within one test share the folder, so a picture left by the case before would
            // otherwise pass for a missing one.
            QFile::remove(m_install.filePath(name));
            if (pictures[k] == Picture::Damaged)
                m_install.write(name, "not a picture");
            if (pictures[k] != Picture::Present)
                continue;
            QFile file(ImgDir + QStringLiteral("h%1.jpg").arg(k));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            m_install.write(name, file.readAll());
        }
    }

    // Made and put on the stage as the home screen does, then left to load its pictures.
    void showIntro()
    {
        view = stage().addChild(platform::make<FirstView>());
        // Ready means that the start page, or its button, exists. A fixed wait would not do, as
        // the pictures load outside the simulated time.
        ASSERT_TRUE(waitFor([&] { return view->getChildByName("StartBtn") || view->pages()->getChildByName("startPage"); }));
        settle();
    }

    std::shared_ptr<platform::DisplayObject> startPage() const { return view->pages()->getChildByName("startPage"); }

    void swipeLeft()
    {
        // On a stage 480 wide this goes from x 384 to x 96, and the second that follows lets the
        // row settle on the next page.
        const double w = stage().stageWidth();
        drag({w * 0.8, 400}, {w * 0.2, 400}, 200);
        advance(1000);
    }

    // In place of the first picture: a 480 x 800 black picture with a white 100 x 100 square in its
    // middle, whose shown size tells whether the picture kept its proportions.
    void layMarkedPicture() const
    {
        QImage picture(480, 800, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // Covers columns 190 to 289 and rows 350 to 449, so its middle is the picture's middle at
        // 240, 400.
        for (int y = 350; y < 450; ++y)
            for (int x = 190; x < 290; ++x)
                picture.setPixel(x, y, 0xFFFFFFFF);
        // PNG loses nothing, so the square's edges stay sharp enough to count. The file keeps the
        // name h0.jpg because that is the name the first picture is looked up by.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_install.write(QStringLiteral("data/img/h0.jpg"), png);
    }

    // Held by the test as well as by the stage, so it can still be asked about its state after it
    // has left the stage.
    std::shared_ptr<FirstView> view;
    FakeAskUser* ask = nullptr;
    LoopbackServers servers;

private:
    TempFolder m_install;
};

TEST_F(FirstViewTest, EveryPictureThatLoadsIsAPageAndTheStartPageAlwaysFollows)
{
    using P = Picture;
    struct Case
    {
        const char* name;
        std::vector<Picture> pictures;
        // Equals the number of pictures that load, as the start page comes right after the last of
        // them.
        int startIndex;
    };
    const std::vector<Case> cases{
        {"all three", {P::Present, P::Present, P::Present}, 3},
        {"the middle one missing", {P::Present, P::Missing, P::Present}, 2},
        {"the first one damaged", {P::Damaged, P::Present, P::Present}, 2},
        {"none of them", {P::Missing, P::Damaged, P::Missing}, 0},
    };
    const double w = stage().stageWidth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(lay(c.pictures));
        ASSERT_NO_FATAL_FAILURE(showIntro());

        EXPECT_EQ(view->lastIndex(), c.startIndex);
        ASSERT_EQ(view->pages()->numChildren(), c.startIndex + 1);
        // Pages stand side by side with no gap for a lost picture: with the middle one missing,
        // the third picture is page 1 at x w and the start page is at 2 * w.
        for (int k = 0; k <= c.startIndex; ++k)
            EXPECT_EQ(view->pages()->getChildAt(k)->x(), k * w) << "page " << k;
        const auto start = startPage();
        ASSERT_TRUE(start);
        EXPECT_EQ(start->getBounds(start.get()), QRectF(0, 0, w, stage().stageHeight()));
        const auto button = std::dynamic_pointer_cast<platform::Container>(start)->getChildByName("StartBtn");
        ASSERT_TRUE(button);
        EXPECT_NEAR(button->x() + button->width() / 2, w / 2, 1) << "centred across";
        // Paging is set up even when no picture loaded and the start page stands alone.
        EXPECT_TRUE(view->pager());
        stage().removeChild(*view);
    }
}

TEST_F(FirstViewTest, APictureCoversTheScreenInItsOwnProportionsAndStaysOnItsPage)
{
    for (const ScreenSize& screen : kBothScreens) {
        SCOPED_TRACE(screen.name());
        useScreen(screen);
        ASSERT_NO_FATAL_FAILURE(lay({Picture::Present, Picture::Present, Picture::Present}));
        // Has to come after lay, which would put the real first picture back over it.
        layMarkedPicture();
        ASSERT_NO_FATAL_FAILURE(showIntro());
        const auto page = view->pages()->getChildByName("page0");
        ASSERT_TRUE(page);
        // The bounds are exact although the scaled picture may be larger than the screen, so the
        // page has to clip it.
        EXPECT_EQ(page->getBounds(&stage()), QRectF(0, 0, screen.width, screen.height))
            << "what overhangs the screen does not reach into the next page";

        // The white square as shown, row and column through the screen's middle.
        const QImage& shown = headless().image();
        // Scaling blurs the square's edges; cutting at half brightness counts such a pixel as in
        // or out, and the tolerance of 2 below takes up the rest.
        const auto white = [&](int x, int y) { return qGray(shown.pixel(x, y)) > 128; };
        const int midX = screen.width / 2;
        const int midY = screen.height / 2;
        int wide = 0;
        int high = 0;
        for (int x = 0; x < screen.width; ++x)
            wide += white(x, midY);
        for (int y = 0; y < screen.height; ++y)
            high += white(midX, y);
        // 480 x 800 covering 1080 x 1920 grows 2.4 times: 240 px each way, centred.
        const double grown = std::max(screen.width / 480.0, screen.height / 800.0);
        // Fitting the height makes the picture 1152 px wide on a screen of 1080, so 36 px overhang
        // on either side. Scaling the axes apart would give 225 across and 240 down instead.
        EXPECT_NEAR(wide, 100 * grown, 2);
        EXPECT_NEAR(high, 100 * grown, 2) << "as high as wide: the proportions kept";
        EXPECT_TRUE(white(midX, midY)) << "centred";
        stage().removeChild(*view);
    }
}

TEST_F(FirstViewTest, CountsTheRunAndIgnoresACounterThatFails)
{
    // Set before the intro is shown, so that its counter request already meets the error.
    servers.server.setFault(FakeServer::Fault::ServerError);
    lay({Picture::Present, Picture::Present, Picture::Present});
    ASSERT_NO_FATAL_FAILURE(showIntro());
    int counted = 0;
    for (const auto& request : servers.server.requests())
        counted += request.path.endsWith(QLatin1String("/qxfile/qx/net/counter_p.asp"));
    // One request and no more: a failed count is not tried again while the intro settles.
    EXPECT_EQ(counted, 1);
    EXPECT_TRUE(ask->tips.isEmpty()) << "the counter's failure is not the user's concern";
    // The failing server does not hold back the pictures, which come from the folder.
    EXPECT_EQ(view->lastIndex(), 3);
}

TEST_F(FirstViewTest, SwipingOntoTheStartPageKeepsItThere)
{
    lay({Picture::Present, Picture::Present, Picture::Present});
    ASSERT_NO_FATAL_FAILURE(showIntro());
    const double w = stage().stageWidth();
    ASSERT_TRUE(headless().screenshot(QStringLiteral("first_view_page0.png")));

    for (int page = 1; page <= 3; ++page) {
        // The pager has to live until the start page is reached; losing it sooner would strand the
        // user between pictures.
        ASSERT_TRUE(view->pager()) << "freed before the start page, at page " << page;
        swipeLeft();
        // The row itself moves, one screen width for a page: page 2 puts it at -960 on a stage 480
        // wide.
        EXPECT_EQ(view->pages()->x(), -page * w);
        if (page < 3) {
            ASSERT_TRUE(headless().screenshot(QStringLiteral("first_view_page%1.png").arg(page)));
        }
    }
    // Arriving at the start page frees the pager, and that is what makes the drag back below do
    // nothing.
    EXPECT_FALSE(view->pager());
    drag({w * 0.2, 400}, {w * 0.9, 400}, 200);
    advance(1000);
    EXPECT_EQ(view->pages()->x(), -3 * w) << "no way back from the start page";
    ASSERT_TRUE(headless().screenshot(QStringLiteral("first_view_start.png")));
}

TEST_F(FirstViewTest, TheTappedPartDecidesWhereTheIntroLeadsTo)
{
    struct Case
    {
        const char* part;
        // Whether a user is stored before the intro starts. The login has to open either way, and
        // the stored user must not count as logged in.
        bool remembered;
        bool login;
    };
    const std::vector<Case> cases{
        {"new", false, false},
        {"down", false, true},
        {"down", true, true},
    };
    // The drawer the login comes from, on a home screen that never reached the stage.
    const auto home = platform::make<app::StageComponent>();
    // One home screen serves the three cases; "new", which expects no login window in the drawer,
    // runs before the two that open it.
    home->fileBrow = platform::make<app::FileBrow>();
    app::GlobalFile::getInstance().setHomePage(home);
    app::User& user = app::User::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.remembered ? ", with a user" : ""));
        user.setUserData(c.remembered ? std::make_shared<app::UserData>(QStringLiteral("10086")) : nullptr);
        // With a single picture the start page has index 1, so one swipe brings it in.
        lay({Picture::Present, Picture::Missing, Picture::Missing});
        ASSERT_NO_FATAL_FAILURE(showIntro());
        const auto start = std::dynamic_pointer_cast<platform::Container>(startPage());
        const auto button = std::dynamic_pointer_cast<platform::Container>(start->getChildByName("StartBtn"));
        const auto part = button->getChildByName(c.part);
        ASSERT_TRUE(part);
        // The start page is the second page: bring it in first.
        swipeLeft();
        tapOn(*part);
        // LEAVE_TIME is in seconds and advance takes milliseconds. Halfway through, the view must
        // still be on the stage but already left of 0.
        advance(FirstView::LEAVE_TIME * 1000 / 2);
        EXPECT_TRUE(view->parent()) << "still sliding out";
        EXPECT_LT(view->x(), 0);
        advance(FirstView::LEAVE_TIME * 1000);
        EXPECT_FALSE(view->parent());
        EXPECT_EQ(view->chosenPart(), c.part);
        EXPECT_EQ(home->fileBrow->userBox() != nullptr, c.login) << "the drawer's login window";
        EXPECT_FALSE(user.isInto()) << "a remembered user is logged out before the login";
        const bool newFileShown =
            std::dynamic_pointer_cast<app::NewFile>(history().currentPage()) != nullptr;
        EXPECT_EQ(newFileShown, !c.login);
        // Takes the new-file window off the history, or the next case would find it as the current
        // page and count it as its own.
        if (newFileShown)
            history().backRemove();
        advance(1000);
    }
}

} // namespace
