/*
 * Starts app::AppWindow on a virtual clock with the assets folder as install folder and temporary
 * folders for the rest, waits for the home page, and checks that host, stage and PhoneInfo agree
 * on 480 by 800.
 */
#include "app/AppWindow.h"

#include "app/BrisloomP.h"
#include "app/data/GlobalFile.h"
#include "app/view/component/StageComponent.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "platform/host/StageHost.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The process entry's window: shown at the phone size, with the app started on its stage up to the
// home screen, laid out for the window's size.
TEST(AppWindowTest, TheWindowStartsTheAppToItsHomeScreenAtTheWindowsSize)
{
    const TempFolder docs;
    const TempFolder storage;
    platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
    platform::Folders::setDocumentsFolder(docs.path());
    platform::Folders::setStorageFolder(storage.path());
    platform::Clock::useVirtual();
    resetApp();
    {
        // The inner scope destroys the window before the app is reset and before the clock and
        // folders return to the real ones.
        const app::AppWindow window;
        EXPECT_TRUE(window.host().isVisible());
        EXPECT_EQ(window.host().size(), QSize(480, 800));
        EXPECT_EQ(window.stage().stageWidth(), 480);
        EXPECT_EQ(window.stage().stageHeight(), 800);
        EXPECT_TRUE(std::dynamic_pointer_cast<app::BrisloomP>(window.stage().getChildAt(0)));
        // Asserted rather than expected, because the next line dereferences homePage().
        ASSERT_TRUE(waitFor([] { return app::GlobalFile::getInstance().homePage() != nullptr; }, 10000));
        EXPECT_EQ(app::GlobalFile::getInstance().homePage()->stage(), &window.stage());
        const phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
        EXPECT_EQ(info.scrWidth, 480u);
        EXPECT_EQ(info.scrHeight, 800u);
    }
    resetApp();
    platform::Clock::useReal();
    platform::Folders::reset();
}

} // namespace
