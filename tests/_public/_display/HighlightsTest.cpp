#include "_public/_display/Highlights.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Container.h"
#include "platform/render/RenderFixture.h"

#include <gtest/gtest.h>

using platform::Container;
using pub::Highlights;
using rendertest::RenderFixture;

namespace {

class HighlightsTest : public RenderFixture
{
protected:
    // The gloss's alpha at a point of its container, placed at (20, 20) on the empty stage.
    int alphaAt(const std::shared_ptr<Container>& gloss, int x, int y)
    {
        gloss->setX(20);
        gloss->setY(20);
        stage->addChild(gloss);
        return at(render(), 20 + x, 20 + y).alpha();
    }
};

TEST_F(HighlightsTest, TheRoundRectGlossRisesTowardsTheTop)
{
    const auto gloss = Highlights::drawRoundRect(50, 50, 10, 10);
    EXPECT_EQ(gloss->getBounds(gloss.get()), QRectF(1, -1, 50, 50));
    EXPECT_FALSE(gloss->mouseEnabled());
    EXPECT_FALSE(gloss->mouseChildren());

    const int top = alphaAt(gloss, 26, 0);
    const int bottom = alphaAt(gloss, 26, 47);
    EXPECT_NEAR(top, 0.4 * 255, 8);
    EXPECT_NEAR(bottom, 0.1 * 255, 8);
    const auto white = at(render(), 46, 30);
    EXPECT_EQ(white.red(), 255);
    EXPECT_EQ(white.blue(), 255);
}

TEST_F(HighlightsTest, TheSharedSettingsReachLaterGlosses)
{
    const std::vector<double> saved = Highlights::alphas;
    Highlights::alphas = {1, 1};
    const auto opaque = Highlights::drawRoundRect(300, 20, 20, 20);
    Highlights::alphas = saved;
    EXPECT_EQ(opaque->getBounds(opaque.get()), QRectF(1, -1, 300, 20));
    EXPECT_EQ(alphaAt(opaque, 100, 10), 255);
}

TEST_F(HighlightsTest, CircleAndEllipseStandOnTheOrigin)
{
    EXPECT_EQ(Highlights::drawCircle(10)->getBounds(nullptr), QRectF(-10, -10, 20, 20));
    const auto ellipse = Highlights::drawEllipse(60, 20);
    EXPECT_EQ(ellipse->getBounds(ellipse.get()), QRectF(0, -20, 60, 20));
    // Faint at the bottom, bright at the top.
    EXPECT_GT(alphaAt(ellipse, 30, -18), alphaAt(ellipse, 30, -3));
}

TEST(Highlights, ThreePointColTakesTheColourTwoSamplesAgreeOn)
{
    // The samples lie at (98, 83), (98, 50) and (96, 25) of a 100 x 100 bitmap.
    struct Case
    {
        quint32 first, second, third, expected;
    };
    const std::vector<Case> cases = {
        {0x123456, 0x1F0000, 0x999999, 0x123456}, // none: 1193046 and 2031616 begin unlike
        {0x123456, 0x10FFFF, 0x999999, 0x123456}, // the first two agree
        {0x123456, 0x999999, 0x110000, 0x123456}, // the first and the third
        {0x999999, 0x123456, 0x110000, 0x110000}, // only the last two
        {0x000001, 0x999999, 0x0000FF, 0x000001}, // none
    };
    for (const Case& c : cases) {
        platform::BitmapData bitmap(100, 100, platform::Transparency::Opaque, 0xFF000000);
        bitmap.setPixel(98, 83, c.first);
        bitmap.setPixel(98, 50, c.second);
        bitmap.setPixel(96, 25, c.third);
        EXPECT_EQ(Highlights::threePointCol(bitmap), c.expected) << std::hex << c.first;
    }
}

} // namespace
