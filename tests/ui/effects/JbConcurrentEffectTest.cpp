/*
 * Checks that a group of effects runs as one. The fixture makes three alpha effects and a group
 * around them, all writing into one EffectLog, so the order of member and group events can be read
 * from its lines. The group's end hangs on one member, its anchor, and advance() moves the
 * headless clock past that end.
 */
#include "ui/effects/JbConcurrentEffect.h"

#include "EffectLog.h"
#include "platform/core/Error.h"
#include "platform/display/Shape.h"
#include "support/HeadlessStageFixture.h"
#include "ui/effects/JbAlphaEffect.h"

#include <gtest/gtest.h>

using platform::make;
using ui::JbAlphaEffect;
using ui::JbConcurrentEffect;

namespace {

class JbConcurrentEffectTest : public HeadlessStageFixture
{
protected:
    // Alpha effects of 0.3, 0.5 and 0.5 s, logged as a, b and c, in a group logged as "group".
    std::shared_ptr<JbConcurrentEffect> group(const std::shared_ptr<platform::DisplayObject>& target)
    {
        // Made without a target: the group hands its own on to them. b and c tie for the longest
        // time, so the choice of the anchor between equals is tested too.
        members = {std::make_shared<JbAlphaEffect>(0, 1, 0.3), std::make_shared<JbAlphaEffect>(0, 1, 0.5),
                   std::make_shared<JbAlphaEffect>(0, 1, 0.5)};
        for (int i = 0; i < 3; ++i)
            log.watch(*members[i], QString(QChar(u'a' + i)));
        auto made = std::make_shared<JbConcurrentEffect>(
            JbConcurrentEffect::Effects(members.begin(), members.end()), target);
        log.watch(*made, QStringLiteral("group"));
        return made;
    }

    std::shared_ptr<platform::Shape> shape = stage().addChild(make<platform::Shape>());
    std::vector<std::shared_ptr<JbAlphaEffect>> members;
    EffectLog log;
};

TEST_F(JbConcurrentEffectTest, TheGroupEndsWithItsEarliestLongestMemberAfterTheMembers)
{
    const auto effects = group(shape);
    EXPECT_EQ(effects->anchorEffect(), members[1]);
    for (const auto& member : members)
        EXPECT_EQ(member->target(), shape);

    effects->start();
    EXPECT_EQ(log.lines, (QStringList{"group.start", "a.start", "b.start", "c.start"}));
    // At 300 ms a has reached its run time, yet the group goes on until b, its anchor, ends at
    // 500. The first four lines are the starts, so mid(4) leaves just the stops.
    advance(300);
    EXPECT_TRUE(effects->running());
    advance(200);
    EXPECT_FALSE(effects->running());
    EXPECT_EQ(log.lines.mid(4), (QStringList{"a.stop", "b.stop", "c.stop", "group.stop"}));
}

TEST_F(JbConcurrentEffectTest, AGroupStoppedEarlyStopsOnce)
{
    const auto effects = group(shape);
    effects->start();
    advance(100);
    effects->stop();
    EXPECT_EQ(log.lines.mid(4), (QStringList{"a.stop", "b.stop", "c.stop", "group.stop"}));
    // The eight lines are four starts and four stops. The anchor would have ended at 500 ms, well
    // within this wait.
    advance(1000);
    EXPECT_EQ(log.lines.size(), 8) << "the anchor's end passed without a second stop";

    // Started again, it runs whole once more.
    effects->start();
    advance(500);
    EXPECT_EQ(log.lines.last(), "group.stop");
    EXPECT_EQ(log.lines.count("group.stop"), 2);
}

TEST_F(JbConcurrentEffectTest, TheTargetGoesToEveryMemberAndClonesShareThem)
{
    const auto effects = group(nullptr);
    for (const auto& member : members)
        EXPECT_FALSE(member->target());
    effects->setTarget(shape);
    for (const auto& member : members)
        EXPECT_EQ(member->target(), shape);

    const auto copy = std::dynamic_pointer_cast<JbConcurrentEffect>(effects->clone());
    ASSERT_TRUE(copy);
    // The lists hold pointers, so equality means the same member objects in both groups, not equal
    // copies.
    EXPECT_EQ(copy->arrEffects(), effects->arrEffects());
    EXPECT_EQ(copy->anchorEffect(), effects->anchorEffect());
    EXPECT_EQ(copy->target(), shape);
}

TEST_F(JbConcurrentEffectTest, AGroupWithoutMembersRefusesToStart)
{
    const auto empty = std::make_shared<JbConcurrentEffect>(JbConcurrentEffect::Effects{});
    log.watch(*empty, QStringLiteral("group"));
    EXPECT_FALSE(empty->anchorEffect());
    try {
        // With no member there is no anchor to wait for, and start() raises its error before
        // group.start is sent.
        empty->start();
        FAIL() << "started";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("There are no valid effects registered under concurrent effects"));
    }
    EXPECT_TRUE(log.lines.isEmpty());
}

} // namespace
