/*
 * Checks how a tip box lays out its background and its pointer when the pointer stands at the top,
 * bottom, left or right. The skins must be loaded before a box is made, because the box takes its
 * parts from them. Expected positions are worked out from the pointer's measured size, so they do
 * not depend on how large the skin draws it.
 */
#include "phone/ui/PhTipGroud.h"

#include "_public/_net/ShippedSkins.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "support/HeadlessStageFixture.h"

#include <functional>
#include <gtest/gtest.h>

using phone::PhTipGroud;

namespace {

class PhTipGroudTest : public HeadlessStageFixture
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(skins.load()); }

    static std::shared_ptr<platform::DisplayObject> part(const PhTipGroud& box, const char* name)
    {
        const auto skin = std::dynamic_pointer_cast<platform::Container>(box.getChildAt(0));
        return skin->getChildByName(QString::fromUtf8(name));
    }

    skintest::ShippedSkins skins;
};

TEST_F(PhTipGroudTest, OnTopThePointerStandsAtItsDistanceOverTheBox)
{
    // Nothing is set on this box, so it shows the defaults: 100 x 200 with the pointer on top.
    const auto box = platform::make<PhTipGroud>();
    const auto bg = part(*box, "bg");
    const auto tag = part(*box, "tag");
    EXPECT_EQ(box->width(), 100);
    EXPECT_EQ(box->height(), 200);
    EXPECT_EQ(bg->width(), 100);
    EXPECT_EQ(bg->height(), 200);
    EXPECT_LE(tag->width(), 45);
    EXPECT_EQ(tag->x(), 50);
    EXPECT_EQ(tag->y(), 0);
    // The background begins 2 px above the pointer's lower edge, so the two overlap and leave no
    // gap.
    EXPECT_EQ(bg->y(), tag->height() - 2);

    // Distances below -5 are raised to -5, and the getter returns the corrected value.
    box->setDistance(-20);
    EXPECT_EQ(box->distance(), -5);
    box->setDistance(500);
    // Too large a distance is pinned 5 px before the right end: a pointer 45 px wide would stand
    // at 100 - 45 - 5 = 50.
    EXPECT_EQ(tag->x(), 100 - tag->width() - 5);
}

TEST_F(PhTipGroudTest, EachSidePlacesTheBoxAndPinsThePointerBeforeTheEnd)
{
    struct Case
    {
        int angle;
        int distance;
        // Box at, pointer at, given the pointer's turned size pw × ph; the box 300 × 200.
        std::function<QPointF(double pw, double ph)> box;
        std::function<QPointF(double pw, double ph)> pointer;
    };
    // A turned pointer's position need not be its top left corner, so its size enters some of the
    // sums. At the bottom, distance 40 and a pointer 30 px wide give x 70, while distance 400 is
    // pinned at 300 - 5 = 295.
    const std::vector<Case> cases{
        {PhTipGroud::BOTTOM, 40, [](double, double) { return QPointF(0, 0); },
         [](double pw, double ph) { return QPointF(40 + pw, 200 + ph - 2); }},
        {PhTipGroud::BOTTOM, 400, [](double, double) { return QPointF(0, 0); },
         [](double, double ph) { return QPointF(295, 200 + ph - 2); }},
        {PhTipGroud::LEFT, 40, [](double pw, double) { return QPointF(pw - 2, 0); },
         [](double, double ph) { return QPointF(0, 40 + ph); }},
        {PhTipGroud::RIGHT, 400, [](double, double) { return QPointF(0, 0); },
         [](double pw, double ph) { return QPointF(300 + pw - 2, 200 - ph - 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const auto box = platform::make<PhTipGroud>();
        box->setWidth(300);
        box->setHeight(200);
        box->setAngle(c.angle);
        box->setDistance(c.distance);
        const auto bg = part(*box, "bg");
        const auto tag = part(*box, "tag");
        EXPECT_EQ(box->angle(), c.angle);
        EXPECT_EQ(tag->rotation(), c.angle);
        // Read only after the angle is set, since a quarter turn swaps width and height.
        const double pw = tag->width();
        const double ph = tag->height();
        EXPECT_EQ(QPointF(bg->x(), bg->y()), c.box(pw, ph));
        EXPECT_EQ(QPointF(tag->x(), tag->y()), c.pointer(pw, ph));
    }
}

TEST_F(PhTipGroudTest, AMissingSymbolStopsTheBox)
{
    EXPECT_THROW(platform::make<PhTipGroud>(QStringLiteral("NoSuchTip")), platform::Error);
}

} // namespace
