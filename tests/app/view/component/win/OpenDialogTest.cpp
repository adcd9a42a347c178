/*
 * Checks how long the screens handed out by the shared dialog opener live. Most are made once:
 * leaving hides them in their layer, and the next request brings the same object back through its
 * intoActive step. A new-file screen is instead built for each request and removed when left. The
 * last case checks that both help pictures fill the screen.
 */
#include "app/view/component/win/OpenDialog.h"

#include "WinFixture.h"
#include "app/view/component/help/HelpImg.h"
#include "app/view/component/win/NewFile.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "platform/display/Bitmap.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using app::OpenDialog;

namespace {

using OpenDialogTest = WinFixture;

TEST_F(OpenDialogTest, ADialogMadeOnceHidesWhenLeftAndComesBackByIntoActive)
{
    // Holds the opener as a function returning the common base type, so that one loop can drive
    // windows of different classes.
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<phone::ScreenCanvas>()> open;
    };
    OpenDialog& dialogs = OpenDialog::getInstance();
    const std::vector<Case> cases = {
        {"password", [&] { return dialogs.openSetPw(); }},
        {"sync", [&] { return dialogs.openSynReplace(); }},
        {"help", [&] { return dialogs.helpImg(); }},
        {"about",
         [&]() -> std::shared_ptr<phone::ScreenCanvas> {
             // This opener's result is not used, so the window is taken from the page history,
             // where it has just become the current page.
             dialogs.openAboutWin();
             return std::dynamic_pointer_cast<phone::ScreenCanvas>(history().currentPage());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = c.open();
        ASSERT_TRUE(first);
        // From here on the screen's events are recorded under this name, which is what the
        // reopening check looks for.
        watch(*first, c.name);
        advance(600);
        EXPECT_TRUE(onTop(*first));
        EXPECT_TRUE(first->useBackHide());

        history().backRemove();
        advance(600);
        EXPECT_TRUE(onTop(*home));
        EXPECT_EQ(first->parent(), layer.get()) << "hidden, not removed";
        EXPECT_FALSE(first->visible());

        // Throws away the events of the first showing, so an intoActive found below can only come
        // from the second.
        taken();
        const auto again = c.open();
        advance(600);
        EXPECT_EQ(again, first);
        EXPECT_TRUE(onTop(*again));
        EXPECT_TRUE(taken().contains(QString(c.name) + ":intoActive"));
        // Leaves again so that the next window also opens from the home page.
        history().backRemove();
        advance(600);
    }
    // The loop has already made the password window, so both sides give that same object whichever
    // is evaluated first.
    EXPECT_EQ(dialogs.pwWin(), std::dynamic_pointer_cast<app::PassWordSet>(cases[0].open()));
}

TEST_F(OpenDialogTest, EachNewFileScreenIsANewOneRemovedWhenLeft)
{
    const auto first = OpenDialog::getInstance().openNewFile();
    advance(600);
    EXPECT_TRUE(onTop(*first));
    EXPECT_FALSE(first->useBackHide());
    history().backRemove();
    advance(600);
    EXPECT_EQ(first->parent(), nullptr);

    const auto second = OpenDialog::getInstance().openNewFile();
    advance(600);
    // The test still holds the first screen, so its address cannot have been reused and differing
    // pointers do mean two objects.
    EXPECT_NE(second, first);
    EXPECT_TRUE(onTop(*second));
}

TEST_F(OpenDialogTest, EitherHelpPictureOfTheHandMergeFillsTheScreen)
{
    for (const char* name : {"synhelp800", "synhelp480"}) {
        SCOPED_TRACE(name);
        const auto help = platform::make<app::HelpImg>();
        help->addToStage();
        help->load(QStringLiteral("data/img/") + name + ".jpg");
        // The picture has to be loaded before it can be found and measured.
        settle();
        advance(600);
        const auto picture = std::dynamic_pointer_cast<platform::Bitmap>(help->getChildAt(1));
        ASSERT_TRUE(picture);
        // Measured in the help screen's own coordinates, so any scaling applied to the picture is
        // included. Half a unit is allowed for rounding.
        const QRectF shown = picture->getBounds(help.get());
        EXPECT_NEAR(shown.width(), 480, 0.5);
        EXPECT_NEAR(shown.height(), 800, 0.5);
        help->removeMe();
        advance(600);
    }
    // Uses the opener's kept help screen this time, not one made by hand, so the screenshot shows
    // it as the app would.
    OpenDialog::getInstance().helpImg()->load(QStringLiteral("data/img/synhelp480.jpg"));
    settle();
    advance(600);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("sync-help.png")));
}

} // namespace
