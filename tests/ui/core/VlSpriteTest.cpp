/*
 * Checks the child handling and hit testing of VlSprite on a headless stage. The fixture builds a
 * sprite whose children have one-letter names and reads them back from bottom to top as one
 * string, so a stacking result is compared as text such as "abnewcd". The hit test draws on a
 * sprite of its own and moves the headless pointer across it.
 */
#include "ui/core/VlSprite.h"

#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "support/HeadlessStageFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::make;
using platform::Shape;
using ui::VlSprite;

namespace {

class VlSpriteTest : public HeadlessStageFixture
{
protected:
    // A sprite holding children named a, b, c, d from the bottom.
    std::shared_ptr<VlSprite> sprite(int count = 4)
    {
        auto holder = make<VlSprite>();
        for (int i = 0; i < count; ++i)
            holder->addChild(make<Shape>())->setName(QString(QChar(u'a' + i)));
        return holder;
    }

    static QString order(const VlSprite& holder)
    {
        QString names;
        for (const auto& child : holder.children())
            names += child->name();
        return names;
    }

    // Gives null when no child bears the name; the table test below uses that to tell a new child
    // from one to be moved.
    static std::shared_ptr<platform::DisplayObject> named(const VlSprite& holder, const char* name)
    {
        return holder.getChildByName(QString::fromLatin1(name));
    }
};

TEST_F(VlSpriteTest, AChildGoesRightAboveOrBelowItsTarget)
{
    struct Case
    {
        const char* child;
        const char* target;
        bool above;
        const char* order;
    };
    // The expected order reads as if the moving child left first: for "a" above "c", abcd becomes
    // bcd, and a goes in after c as bcad. The last row puts b above itself, which must leave the
    // order as it was.
    const Case cases[] = {
        {"new", "b", true, "abnewcd"}, {"new", "b", false, "anewbcd"}, {"a", "c", true, "bcad"},
        {"a", "c", false, "bacd"},     {"d", "a", true, "adbc"},       {"d", "a", false, "dabc"},
        {"c", "b", true, "abcd"},      {"b", "c", false, "abcd"},      {"b", "b", true, "abcd"},
    };
    for (const Case& c : cases) {
        const auto holder = sprite();
        std::shared_ptr<platform::DisplayObject> child = named(*holder, c.child);
        if (!child) {
            child = make<Shape>();
            child->setName(QString::fromLatin1(c.child));
        }
        const auto target = named(*holder, c.target);
        if (c.above)
            holder->addChildAbove(child, *target);
        else
            holder->addChildBelow(child, *target);
        EXPECT_EQ(order(*holder), QString::fromLatin1(c.order))
            << c.child << (c.above ? " above " : " below ") << c.target;
    }
}

TEST_F(VlSpriteTest, ReplaceRemoveAllAndSafeRemoval)
{
    const auto holder = sprite();
    auto fresh = make<Shape>();
    fresh->setName(QStringLiteral("x"));
    const auto old = named(*holder, "b");
    holder->replaceChild(fresh, *old);
    EXPECT_EQ(order(*holder), "axcd");
    EXPECT_EQ(old->parent(), nullptr);

    EXPECT_TRUE(holder->hasChild(fresh.get()));
    EXPECT_FALSE(holder->hasChild(old.get()));
    EXPECT_FALSE(holder->hasChild(nullptr));

    // Not a child: given back untouched.
    const auto other = sprite(1);
    // The stranger shares its name with the holder's own first child, which must stay: it is still
    // there in "acd" below.
    const auto stranger = named(*other, "a");
    EXPECT_EQ(holder->removeChildSafely(stranger), stranger);
    EXPECT_EQ(stranger->parent(), other.get());
    EXPECT_EQ(holder->removeChildSafely(nullptr), nullptr);
    EXPECT_EQ(holder->removeChildSafely(fresh), fresh);
    EXPECT_EQ(order(*holder), "acd");

    holder->removeAllChild();
    EXPECT_EQ(holder->numChildren(), 0);
}

TEST_F(VlSpriteTest, TheExactHitTestLooksAtThePixelUnderThePointer)
{
    auto holder = make<VlSprite>();
    EXPECT_FALSE(holder->mouseHitTest()) << "off the stage";
    stage().addChild(holder);
    holder->setX(100);
    holder->setY(100);
    // An opaque square on the left, a fully transparent one on the right: both are hit shapes.
    holder->graphics().beginFill(0x417A6B);
    holder->graphics().drawRect(0, 0, 20, 20);
    holder->graphics().endFill();
    holder->graphics().beginFill(0x417A6B, 0);
    holder->graphics().drawRect(20, 0, 20, 20);
    holder->graphics().endFill();

    struct Case
    {
        double x, y;
        bool hit, exact;
    };
    // With the sprite at x 100, the pointer at 110 is 10 into the opaque square, 130 is 30 in and
    // so on the transparent one, and 150 is 50 in, past both, which end at 40. Only the exact test
    // tells the first two apart.
    const Case cases[] = {{110, 110, true, true}, {130, 110, true, false}, {150, 110, false, false}};
    for (const Case& c : cases) {
        headless().move(c.x, c.y);
        EXPECT_EQ(holder->mouseHitTest(), c.hit) << c.x;
        EXPECT_EQ(holder->mouseHitTest(true), c.exact) << c.x;
    }
}

} // namespace
