/*
 * Exercises a screen window on the headless fixture. A window made without an effect goes through
 * its show states inside addToStage, while one given an EffectFrame starts off to the side and
 * slides in as time advances. The fixture's watch logs state events under a window's name, and
 * taken() hands over the log and empties it, so each comparison covers only what happened since
 * the one before.
 */
#include "phone/screen/ScreenWin.h"

#include "phone/screen/ScreenFixture.h"

#include <gtest/gtest.h>

using phone::ScreenWin;

namespace {

class ScreenWinTest : public ScreenFixture
{
protected:
    std::shared_ptr<ScreenWin> window(const QString& name)
    {
        auto made = platform::make<ScreenWin>();
        fill(*made, 300, 200);
        watch(*made, name);
        return made;
    }
};

TEST_F(ScreenWinTest, AWindowShowsBeforeAddToStageReturnsEvenIntoAnEmptyHistory)
{
    const auto w = window(QStringLiteral("W"));
    w->setX(40);
    w->addToStage();
    EXPECT_EQ(taken(), QStringList({"W:effectShow", "W:effectShowEnd", "history:change"}));
    EXPECT_EQ(w->x(), 40) << "an instant effect does not slide";
    EXPECT_EQ(history().currentPage().get(), static_cast<phone::IScreen*>(w.get()));
    EXPECT_FALSE(w->forceOut());

    // A window pushed over it hides it at once.
    const auto over = window(QStringLiteral("V"));
    over->addToStage();
    EXPECT_EQ(taken(), QStringList({"V:effectShow", "V:effectShowEnd", "W:hideActive", "W:effectHide",
                                    "W:effectHideEnd", "history:change"}));
    EXPECT_FALSE(w->visible());
}

TEST_F(ScreenWinTest, AGivenEffectIsNotReplacedByTheInstantOne)
{
    const auto w = platform::make<ScreenWin>(QString(), platform::make<phone::EffectFrame>());
    fill(*w, 480, 800);
    w->addToStage();
    // The slide starts one screen width to the right, at 480, and is over within 500 ms.
    EXPECT_EQ(w->x(), 480) << "a frame given as the effect leaves the slide";
    advance(500);
    EXPECT_EQ(w->x(), 0);
}

} // namespace
