/*
 * Follows a splash from its start through the delay, the loading of its picture, an error message
 * and its removal. The delay runs on simulated time that the tests advance, while the picture
 * arrives through the real event loop and has to be waited for. When the delay ends, the splash
 * records in the shared GlobalFile whether the phone is big, so that flag also tells whether the
 * delay's work ran. App state is reset around each test, because the flag outlives the splash.
 */
#include "app/view/component/help/StartImg.h"

#include "app/data/GlobalFile.h"
#include "platform/core/Make.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/io/PendingIo.h"
#include "platform/testing/DisplayPath.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using app::GlobalFile;
using app::StartImg;

namespace {

class StartImgTest : public HeadlessStageFixture
{
protected:
    StartImgTest()
    {
        resetApp();
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
    }
    ~StartImgTest() override
    {
        resetApp();
        platform::Folders::setInstallFolder({});
    }

    std::shared_ptr<StartImg> showSplash()
    {
        auto splash = platform::make<StartImg>();
        stage().addChild(splash);
        return splash;
    }

    // A picture shows in one of two ways, as a child or as a fill in the splash's own graphics,
    // and the graphics may not exist yet. A message is a child too, so this tells of the picture
    // only while no message is up.
    static bool drawn(const StartImg& splash)
    {
        return splash.numChildren() > 0 || (splash.graphicsIfAny() && !splash.graphicsIfAny()->empty());
    }
};

TEST_F(StartImgTest, PictureForThePhoneFittedAndCentred)
{
    struct Case
    {
        double width;
        double height;
        bool big;
        // Null: the picture is wider than the stage and shows at its own size, its middle on the stage.
        std::optional<QRectF> scaled;
    };
    // The fitted pictures keep 3 to 5 and fill the height: 960 high gives 576 wide, and centred on
    // 540 that starts at x -18. 900 high gives 540 wide, which leaves 20 px on either side of 580.
    const std::vector<Case> cases{
        {480, 800, false, QRectF(0, 0, 480, 800)},
        {540, 960, false, QRectF(-18, 0, 576, 960)},
        {580, 900, false, QRectF(20, 0, 540, 900)},
        {320, 800, false, std::nullopt},
        {600, 1000, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("stage %1 x %2").arg(c.width).arg(c.height).toStdString());
        // The case before may have turned the flag to false, and the check ahead of the delay
        // needs it back at true.
        resetApp();
        stage().setSize(c.width, c.height);
        const auto splash = showSplash();
        // Stops one millisecond short, so the two checks around the next step pin the decision to
        // the exact end of the delay.
        advance(StartImg::LOAD_DELAY - 1);
        EXPECT_TRUE(GlobalFile::getInstance().isBigPhone) << "not decided before the delay";
        advance(1);
        EXPECT_EQ(GlobalFile::getInstance().isBigPhone, c.big);
        ASSERT_TRUE(waitFor([&] { return drawn(*splash); }));

        if (c.scaled) {
            ASSERT_EQ(splash->numChildren(), 1);
            EXPECT_EQ(splash->getChildAt(0)->getBounds(nullptr), *c.scaled);
        } else {
            EXPECT_EQ(splash->numChildren(), 0);
            // Drawn as a fill, the picture must end at the stage's edges although it is larger
            // than the stage.
            EXPECT_EQ(splash->getBounds(nullptr), QRectF(0, 0, c.width, c.height));
        }
        splash->clear();
    }
}

TEST_F(StartImgTest, ClearTakesTheSplashAwayWhateverItsState)
{
    // Before the delay: no picture is asked for.
    auto early = showSplash();
    early->clear();
    EXPECT_EQ(early->parent(), nullptr);
    advance(StartImg::LOAD_DELAY);
    // True is the value after a reset. This stage would have turned it to false at the end of the
    // delay, so true means the delay was cancelled.
    EXPECT_TRUE(GlobalFile::getInstance().isBigPhone);

    // While the picture is on its way: it is dropped when it comes.
    auto loading = showSplash();
    advance(StartImg::LOAD_DELAY);
    loading->clear();
    // Gives the load some turns of the event loop in which to deliver, since a late picture must
    // not be drawn on a cleared splash.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_FALSE(drawn(*loading));

    // Shown: picture and splash go.
    auto shown = showSplash();
    advance(StartImg::LOAD_DELAY);
    ASSERT_TRUE(waitFor([&] { return drawn(*shown); }));
    shown->clear();
    EXPECT_FALSE(drawn(*shown));
    EXPECT_EQ(shown->parent(), nullptr);
    EXPECT_EQ(stage().numChildren(), 0);
}

// A splash dropped without clear(): its delay and its picture come to nobody.
TEST_F(StartImgTest, ASplashDroppedMidWayIsNotCalledBack)
{
    // Before the delay.
    auto early = showSplash();
    stage().removeChild(*early);
    // The stage and the test held the splash; with both references gone it is destroyed while its
    // delay is still pending.
    early.reset();
    advance(StartImg::LOAD_DELAY);
    EXPECT_TRUE(GlobalFile::getInstance().isBigPhone) << "the delay ran for a dropped splash";

    // While the picture is on its way.
    auto loading = showSplash();
    advance(StartImg::LOAD_DELAY);
    stage().removeChild(*loading);
    loading.reset();
    ASSERT_TRUE(waitFor([] { return platform::PendingIo::idle(); }));
    // Idle says the loading is done, and one more turn delivers a callback that may still be
    // queued. Getting past this point without touching the destroyed splash is the main check.
    QCoreApplication::processEvents();
    EXPECT_EQ(stage().numChildren(), 0);
}

TEST_F(StartImgTest, MessageShowsOverThePicture)
{
    const auto splash = showSplash();
    advance(StartImg::LOAD_DELAY);
    ASSERT_TRUE(waitFor([&] { return drawn(*splash); }));
    splash->showError("启动失败：应用文件 face/default/skin.xml 缺失或已损坏，请重新安装。");
    // The second message must replace the first, not stack on it: the child count stays at two and
    // the text reads "second".
    splash->showError("second");

    ASSERT_EQ(splash->numChildren(), 2) << "the picture and one message";
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Bitmap>(splash->getChildAt(0)));
    const auto box = splash->getChildByName("errorBox");
    ASSERT_TRUE(box);
    const auto message =
        std::dynamic_pointer_cast<platform::TextField>(platform::DisplayPath::find(*box, "errorTxt"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "second");
    // Both bounds are taken in the same outermost coordinates, so the message can be compared with
    // the card, and the card with the screen.
    const QRectF card = box->getBounds(nullptr);
    EXPECT_TRUE(QRectF(0, 0, 480, 800).contains(card));
    EXPECT_TRUE(card.contains(message->getBounds(nullptr)));
}

} // namespace
