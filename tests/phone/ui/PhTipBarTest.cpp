/*
 * Checks a message strip that slides in from above the stage, stays for a given time or until it
 * is hidden, and slides out again. Time is moved by advance(), so the tests read the bar's y,
 * visibility and text at exact moments of the slide. SetUp loads the skins before it makes the bar
 * and adds the bar after the page, which puts it on top. Tips reach the bar directly or through
 * PhoneUI, which needs the bar registered first.
 */
#include "phone/ui/PhTipBar.h"

#include "_public/_net/ShippedSkins.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/TipTrace.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using phone::PhoneUI;
using phone::PhTipBar;

namespace {

// The tip bar on the shipped skins, on the stage over a paper page as the app lays it, its screen
// size taken from the stage.
class PhTipBarTest : public HeadlessStageFixture
{
protected:
    void SetUp() override
    {
        resetApp();
        m_skins.use();
        // A failed load ends the set-up here, before the bar is built on the skins.
        ASSERT_NO_FATAL_FAILURE(m_skins.load());
        phone::PhoneInfo::getInstance().scrWidth = 480;
        page->graphics().beginFill(0xF7F5F0);
        page->graphics().drawRect(0, 0, 480, 800);
        page->graphics().endFill();
        stage().addChild(page);
        bar = stage().addChild(platform::make<PhTipBar>());
    }
    void TearDown() override
    {
        // A slide holds the bar until it ends.
        platform::Tween::killTweensOf(bar.get());
        stage().removeChildren();
        bar.reset();
        resetApp();
    }

    // A part of the bar's skin.
    std::shared_ptr<platform::DisplayObject> part(const QString& name) const
    {
        // The skin is the bar's first child and has to be a container for its parts to be found by
        // name.
        return std::dynamic_pointer_cast<platform::Container>(bar->getChildAt(0))->getChildByName(name);
    }

    const std::shared_ptr<platform::Container> page = platform::make<platform::Container>();
    std::shared_ptr<PhTipBar> bar;

private:
    skintest::ShippedSkins m_skins;
};

TEST_F(PhTipBarTest, ATipSlidesInStaysItsTimeAndSlidesOut)
{
    // The resting place out of sight is the bar's own height plus 10 px above the stage: a bar 40
    // px high would wait at -50.
    const double hidden = -bar->height() - 10;
    EXPECT_FALSE(bar->visible()) << "made hidden above the top edge";
    EXPECT_EQ(bar->y(), hidden);

    // From this call the clock reads 0.3, 0.6, 2.0, 2.1 and 2.6 s at the checks below. The two
    // seconds count from the call, not from the arrival, so the bar stands still for only 1.4 s.
    bar->setTip(QStringLiteral("同步成功！"), 2);
    EXPECT_TRUE(bar->visible());
    advance(300);
    EXPECT_GT(bar->y(), hidden);
    EXPECT_LT(bar->y(), 0);
    advance(300);
    EXPECT_EQ(bar->y(), 0) << "in over 0.6 s";
    advance(1400);
    EXPECT_EQ(bar->y(), 0);
    advance(100);
    EXPECT_LT(bar->y(), 0) << "sliding up 2 s after the call";
    EXPECT_TRUE(bar->visible());
    // The text stays while the bar slides up and is cleared only when the slide has ended.
    EXPECT_EQ(bar->tip(), QStringLiteral("同步成功！"));
    advance(500);
    EXPECT_FALSE(bar->visible()) << "invisible 0.6 s after that";
    EXPECT_EQ(bar->y(), hidden);
    EXPECT_EQ(bar->tip(), QString());
}

// One hide timer per bar: each tip restarts it, a tip that stays stops it.
TEST_F(PhTipBarTest, EachTipHasItsOwnTimeWhateverCameBefore)
{
    struct Tip
    {
        double at;
        QString text;
        int seconds;
    };
    // A moment in milliseconds from the start of the case, with the text the bar must hold then;
    // an empty text means the tip has gone.
    struct Seen
    {
        double at;
        QString tip;
    };
    struct Case
    {
        const char* what;
        std::vector<Tip> tips;
        std::vector<Seen> seen;
    };
    // The times sit close to the turning points. In the first case "second" starts at 4000 and
    // lasts 5 s, so the slide up runs from 9000 to 9600 and the text is still there at 9599 but
    // not at 9601. In the second, "a" would have been cleared at 1600, so "b" at 1700 shows that
    // the slide was stopped.
    const std::vector<Case> cases{
        {"a later tip is not ended by the earlier one's time",
         {{0, "first", 5}, {4000, "second", 5}},
         {{5700, "second"}, {9599, "second"}, {9601, ""}}},
        {"a tip while the bar slides up stops the slide",
         {{0, "a", 1}, {1300, "b", 5}},
         {{1700, "b"}, {6299, "b"}, {6901, ""}}},
        {"a tip that stays", {{0, "x", PhTipBar::STAY}}, {{60000, "x"}}},
        {"a tip that stays after a timed one", {{0, "a", 2}, {1000, "b", PhTipBar::STAY}}, {{60000, "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hiding and then waiting out the 0.6 s slide gives each case a hidden bar to start from,
        // even after a tip that stays.
        bar->hide();
        advance(600);
        std::vector<std::pair<double, std::function<void()>>> steps;
        for (const Tip& tip : c.tips)
            steps.emplace_back(tip.at, [&] { bar->setTip(tip.text, tip.seconds); });
        for (const Seen& seen : c.seen)
            steps.emplace_back(seen.at, [&] { EXPECT_EQ(bar->tip(), seen.tip) << "at " << seen.at; });
        // A stable sort keeps a tip ahead of a check set for the same moment, because the tips
        // were appended first.
        std::stable_sort(steps.begin(), steps.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        double now = 0;
        for (const auto& [at, step] : steps) {
            // The steps hold absolute times but advance() takes a span, so the first case moves on
            // by 0, 4000, 1700, 3899 and 2 ms.
            advance(at - now);
            now = at;
            step();
        }
    }
}

TEST_F(PhTipBarTest, ATipThatStaysGoesOnlyWhenSomethingHidesTheBar)
{
    bar->setTip(QStringLiteral("正在同步"), PhTipBar::STAY);
    advance(60000);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->y(), 0);
    // The owner's own hide is the one a timed tip calls, as it stood at the tip.
    int ownHides = 0;
    bar->hide = [&] { ++ownHides; };
    bar->setTip(QStringLiteral("完成"), 1);
    // Replacing hide after the tip must not redirect the running timer: one second later the
    // counting function has still been called, exactly once.
    bar->hide = [] {};
    advance(1000);
    EXPECT_EQ(ownHides, 1);
}

TEST_F(PhTipBarTest, TheStripSpansTheStageAndTakesNoTouches)
{
    const auto message = part("label");
    const auto strip = part("bg");
    ASSERT_TRUE(message && strip);
    EXPECT_EQ(strip->width(), 480);
    EXPECT_EQ(message->width(), 480 - message->x() - 10);
    // Only the stage is resized and the stored screen width stays 480, so the new widths show that
    // the bar follows the stage itself.
    stage().setSize(720, 1280);
    EXPECT_EQ(strip->width(), 720);
    EXPECT_EQ(message->width(), 720 - message->x() - 10);

    bar->setTip(QStringLiteral("登陆成功"));
    // The slide has to end first, so that the strip lies under the tap at y 20.
    advance(600);
    int pageTaps = 0;
    const platform::ScopedConnection taps =
        page->on(platform::Event::CLICK, [&](platform::Event&) { ++pageTaps; });
    tap(100, 20);
    EXPECT_EQ(pageTaps, 1) << "a tap on the bar reaches the page beneath";
}

TEST_F(PhTipBarTest, TipsGoToTheBarOnceThereIsOneAndAreTracedEitherWay)
{
    // Capturing starts before the first tip, as the trace is the only place where a tip without a
    // bar can be seen.
    platform::TraceCapture traces;
    PhoneUI::tip(QStringLiteral("before the bar"));
    EXPECT_EQ(PhoneUI::tipBar(), nullptr);
    PhoneUI::setTipBar(bar);
    EXPECT_EQ(PhoneUI::tipBar(), bar);
    PhoneUI::tip(QStringLiteral("on the bar"));
    EXPECT_EQ(bar->tip(), QStringLiteral("on the bar"));
    EXPECT_EQ(tipsIn(traces), QStringList({"before the bar", "on the bar"}));
}

TEST_F(PhTipBarTest, Screenshot)
{
    const auto note = platform::make<platform::TextField>();
    note->setText(QStringLiteral("五月 · 劳动节放假安排"));
    note->setX(24);
    note->setY(90);
    note->setAutoSize(platform::AutoSize::Left);
    page->addChild(note);
    bar->setTip(QStringLiteral("同步成功！"), 2);
    // After 0.6 s the strip stands at y 0, so the pixel at (4, 4) falls on it. Both sampled points
    // lie left of the note, which starts at x 24.
    advance(600);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("phtipbar.png")));
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("phtipbar.png")));
    ASSERT_EQ(shot.size(), QSize(480, 800));
    EXPECT_EQ(shot.pixel(4, 4), qRgb(0x41, 0x7A, 0x6B)) << "the strip in the accent green";
    EXPECT_EQ(shot.pixel(4, 400), qRgb(0xF7, 0xF5, 0xF0)) << "the page beneath";
}

} // namespace
