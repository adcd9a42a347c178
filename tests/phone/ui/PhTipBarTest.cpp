#include "phone/ui/PhTipBar.h"

#include "phone/ui/PhoneUI.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "support/AppReset.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using phone::PhoneUI;
using phone::PhTipBar;

namespace {

class PhTipBarTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::Clock::useVirtual(); }
    void TearDown() override
    {
        resetApp();
        platform::Clock::useReal();
    }
};

TEST_F(PhTipBarTest, ATipHidesAfterItsTimeAndEarlierTimersStillRun)
{
    const auto bar = PhTipBar::create();
    bar->setTip(QStringLiteral("first"), 5);
    platform::Clock::advance(3000);
    bar->setTip(QStringLiteral("second"), 5);
    EXPECT_EQ(bar->tip(), QStringLiteral("second"));
    // The first tip's timer hides the bar, second tip and all.
    platform::Clock::advance(2000);
    EXPECT_EQ(bar->tip(), QString());

    platform::Clock::advance(3000);
    bar->setTip(QStringLiteral("stays"), PhTipBar::STAY);
    platform::Clock::advance(60000);
    EXPECT_EQ(bar->tip(), QStringLiteral("stays"));
}

TEST_F(PhTipBarTest, TipsAreTracedWithOrWithoutTheBar)
{
    platform::TraceCapture capture;
    PhoneUI::tip(QStringLiteral("before the bar"));
    const auto bar = PhTipBar::create();
    PhoneUI::setTipBar(bar);
    PhoneUI::tip(QStringLiteral("on the bar"));
    EXPECT_EQ(bar->tip(), QStringLiteral("on the bar"));
    EXPECT_EQ(capture.lines(), QStringList({"tip: before the bar", "tip: on the bar"}));
}

TEST_F(PhTipBarTest, ATimerOutlivingItsBarDoesNothing)
{
    PhTipBar::create()->setTip(QStringLiteral("gone"), 1);
    platform::Clock::advance(1000);
}

} // namespace
