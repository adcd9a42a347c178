/*
 * Checks how a change to a display object is recorded as dirty flags and carried up the tree until
 * the stage asks for a frame. Each test starts from the same clean chain of stage, a, b and c,
 * makes a change, and compares the flags on the changed object with the descendant marks on its
 * ancestors. The requests counter shows how often the news reached the outside. clearDirtyTree()
 * takes the place of a paint, so it separates steps whose marks must be judged on their own.
 */
#include "DisplayFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/StateButton.h"

#include <functional>

using namespace platform;
using displaytest::DisplayFixture;

namespace {

// stage > a > b > c, all painted (clean).
class DirtyTest : public DisplayFixture
{
public:
    void SetUp() override
    {
        // The base creates the stage, so it has to run before anything here uses it.
        DisplayFixture::SetUp();
        stage->setFrameRequest([this] { ++requests; });
        a = stage->addChild(make<Container>());
        b = a->addChild(make<Container>());
        c = b->addChild(rect(QStringLiteral("c"), 0, 0, 10, 10));
        // Building the tree leaves marks of its own. Clearing them and the counter lets a test's
        // first change count as request 1.
        stage->clearDirtyTree();
        requests = 0;
    }

    void TearDown() override
    {
        // The base TearDown counts live display objects while these members still exist, so they
        // must let go first or the count stays above the baseline.
        a.reset();
        b.reset();
        c.reset();
        DisplayFixture::TearDown();
    }

    int requests = 0;
    std::shared_ptr<Container> a;
    std::shared_ptr<Container> b;
    std::shared_ptr<Shape> c;
};

TEST_F(DirtyTest, AMarkClimbsToTheStageOnce)
{
    EXPECT_FALSE(stage->subtreeDirty());

    c->setX(5);
    EXPECT_EQ(c->dirtyFlags(), DirtyFlags(DirtyFlag::Transform));
    EXPECT_TRUE(b->descendantsDirty());
    EXPECT_FALSE(b->renderDirty()) << "only what changed is marked";
    EXPECT_TRUE(a->descendantsDirty());
    EXPECT_TRUE(stage->subtreeDirty());
    EXPECT_EQ(requests, 1);

    // b already carries a descendant mark from c. It gains its own flag here, but the stage has
    // nothing new to learn, so the count stays at 1.
    b->setAlpha(0.5);
    c->setY(3);
    EXPECT_EQ(requests, 1) << "the stage already knew";
    EXPECT_EQ(b->dirtyFlags(), DirtyFlags(DirtyFlag::Appearance));

    // Every node has to come out clean: a mark left on a or b would end the next climb early, and
    // the second request would not come.
    stage->clearDirtyTree();
    for (const DisplayObject* node :
         {static_cast<const DisplayObject*>(stage.get()), static_cast<const DisplayObject*>(a.get()),
          static_cast<const DisplayObject*>(b.get()), static_cast<const DisplayObject*>(c.get())})
        EXPECT_FALSE(node->subtreeDirty());
    c->setX(6);
    EXPECT_EQ(requests, 2);
}

TEST_F(DirtyTest, TheClimbStopsAtTheFirstDirtyAncestor)
{
    a->setX(1);
    // Only the stage is cleared: a still knows it is dirty, so a new mark below stops there.
    stage->clearRenderDirty();
    // The mark passes through b, which is clean, and ends at a, which notes a dirty descendant but
    // tells the stage nothing.
    c->setX(1);
    EXPECT_TRUE(b->descendantsDirty());
    EXPECT_TRUE(a->descendantsDirty());
    EXPECT_FALSE(stage->subtreeDirty());
}

TEST_F(DirtyTest, SettersMarkWhatChangedAndNothingForEqualValues)
{
    struct Case
    {
        const char* name;
        std::function<void(Shape&)> set;
        DirtyFlags flags;
    };
    // The cases share one shape and do not restore it, so the later "same" rows compare with
    // whatever the earlier rows left. Rotation, for example, is 10 by then, and 370 has to count
    // as equal to it.
    const std::vector<Case> cases = {
        {"x", [](Shape& s) { s.setX(4); }, DirtyFlag::Transform},
        {"scale", [](Shape& s) { s.setScaleY(2); }, DirtyFlag::Transform},
        {"rotation", [](Shape& s) { s.setRotation(10); }, DirtyFlag::Transform},
        {"width", [](Shape& s) { s.setWidth(20); }, DirtyFlag::Transform},
        {"alpha", [](Shape& s) { s.setAlpha(0.3); }, DirtyFlag::Appearance},
        {"visible", [](Shape& s) { s.setVisible(false); }, DirtyFlag::Appearance},
        {"filters", [](Shape& s) { s.setFilters({BlurFilter{}}); }, DirtyFlag::Appearance},
        {"scroll", [](Shape& s) { s.setScrollRect(QRectF(0, 0, 5, 5)); }, DirtyFlag::Appearance},
        {"graphics", [](Shape& s) { s.graphics().lineTo(3, 3); }, DirtyFlag::Content},
        {"same x", [](Shape& s) { s.setX(s.x()); }, {}},
        {"same rotation", [](Shape& s) { s.setRotation(s.rotation() + 360); }, {}},
        {"same alpha", [](Shape& s) { s.setAlpha(s.alpha()); }, {}},
        {"same visibility", [](Shape& s) { s.setVisible(s.visible()); }, {}},
        {"same filters", [](Shape& s) { s.setFilters(s.filters()); }, {}},
        {"same scroll", [](Shape& s) { s.setScrollRect(s.scrollRect()); }, {}},
        {"same colours", [](Shape& s) { s.setColorTransform(s.colorTransform()); }, {}},
        {"same blend", [](Shape& s) { s.setBlendMode(BlendMode::Normal); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        stage->clearDirtyTree();
        const quint64 revision = c->revision();
        k.set(*c);
        EXPECT_EQ(c->dirtyFlags(), k.flags);
        // The revision must move exactly when a flag is expected, so one comparison covers both
        // the changing rows and the equal-value rows.
        EXPECT_EQ(c->revision() == revision, k.flags == DirtyFlags());
        EXPECT_EQ(stage->subtreeDirty(), k.flags != DirtyFlags());
    }
}

TEST_F(DirtyTest, ChildListChangesMarkTheContainer)
{
    b->addChild(make<Shape>());
    EXPECT_EQ(b->dirtyFlags(), DirtyFlags(DirtyFlag::Children));
    stage->clearDirtyTree();
    // With the new shape above c, index 1 is a real move for c and not an equal value.
    b->setChildIndex(*c, 1);
    EXPECT_EQ(b->dirtyFlags(), DirtyFlags(DirtyFlag::Children));
    stage->clearDirtyTree();
    b->removeChild(*c);
    EXPECT_EQ(b->dirtyFlags(), DirtyFlags(DirtyFlag::Children));
}

TEST_F(DirtyTest, ClearingReachesInvisibleBranches)
{
    // If clearing skipped hidden branches, c would stay dirty and its next change would not climb
    // to the stage.
    b->setVisible(false);
    c->setX(9);
    stage->clearDirtyTree();
    EXPECT_FALSE(c->subtreeDirty());
    c->setX(10);
    EXPECT_TRUE(stage->subtreeDirty());
}

TEST_F(DirtyTest, BitmapChangesMarkTheirUsers)
{
    auto data = std::make_shared<BitmapData>(4, 4);
    auto bitmap = b->addChild(make<Bitmap>(data));
    c->graphics().beginBitmapFill(data);
    stage->clearDirtyTree();
    requests = 0;

    data->setPixel(1, 1, 0xFF0000);
    EXPECT_EQ(bitmap->dirtyFlags(), DirtyFlags(DirtyFlag::Content));
    EXPECT_EQ(c->dirtyFlags(), DirtyFlags(DirtyFlag::Content));
    // Two users are marked by one pixel, but they share the parent b, so the stage still asks only
    // once.
    EXPECT_EQ(requests, 1);

    stage->clearDirtyTree();
    bitmap->setBitmapData(nullptr);
    c->graphics().clear();
    // Dropping the bitmap is itself a change to both users, so its marks are cleared before the
    // pixel write is judged.
    stage->clearDirtyTree();
    data->setPixel(2, 2, 0xFF0000);
    EXPECT_FALSE(stage->subtreeDirty()) << "former users are not marked";
}

TEST_F(DirtyTest, AMaskMarksWhatItMasks)
{
    auto mask = stage->addChild(rect(QStringLiteral("mask"), 0, 0, 5, 5));
    // The mask hangs directly on the stage, beside b's branch. A plain climb from it would not
    // pass b, so the mark has to follow the mask link.
    b->setMask(mask);
    stage->clearDirtyTree();

    mask->setX(2);

    EXPECT_EQ(b->dirtyFlags(), DirtyFlags(DirtyFlag::Appearance));
}

TEST_F(DirtyTest, AButtonStateChangeMarksTheButton)
{
    auto button = b->addChild(make<StateButton>());
    auto up = rect(QStringLiteral("up"), 0, 0, 50, 50);
    button->setUpState(up);
    button->setOverState(rect(QStringLiteral("over"), 0, 0, 50, 50));
    button->setHitTestState(up);
    stage->clearDirtyTree();

    // up was handed over as a state and not through addChild, yet its marks must still climb
    // through the button.
    up->setAlpha(0.5);
    EXPECT_TRUE(button->descendantsDirty());
    EXPECT_TRUE(stage->subtreeDirty());

    stage->clearDirtyTree();
    // The point lies inside the 50 x 50 hit shape, which moves the button to its over state.
    // Showing another state counts as changed content, not as a changed child list.
    stage->pointerMove(QPointF(10, 10));
    EXPECT_EQ(button->state(), ButtonState::Over);
    EXPECT_EQ(button->dirtyFlags(), DirtyFlags(DirtyFlag::Content));
}

} // namespace
