/*
 * Pins down when a component's layout and view updates run: requests wait in a queue, run in order
 * in the next render, and those made during a pass wait for the frame after. Probes append their
 * updates to one log owned by the fixture, so a test queues requests, steps frames and compares
 * the log's exact order. The remaining tests cover updates forced at once, sizes before and after
 * binding a skin, tool tips, data and disposal.
 */
#include "ui/core/VlComponent.h"

#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "ui/managers/ManagerFixture.h"
#include "ui/skins/IVlSkinBase.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using platform::make;
using ui::VlComponent;

namespace {

// Writes each update it runs into a shared log, as "name.view" or "name.layout".
class Probe : public VlComponent
{
public:
    Probe(QString name, QStringList& log) : m_log(log) { setName(std::move(name)); }

    std::function<void()> duringLayout;
    // Stays -1 until initialize runs, then holds the number of log entries at that moment, so 0
    // means that no update came first.
    int initializedWithLogSize = -1;

protected:
    void initialize() override
    {
        VlComponent::initialize();
        initializedWithLogSize = int(m_log.size());
    }
    void updateView() override { m_log << name() + QStringLiteral(".view"); }
    void updateLayout() override
    {
        VlComponent::updateLayout();
        // Logged before the callback, so a layout whose callback throws still leaves its entry.
        m_log << name() + QStringLiteral(".layout");
        if (duringLayout)
            duringLayout();
    }

private:
    // Held by reference, so the log has to outlive any update the probe runs.
    QStringList& m_log;
};

// A skin of a fixed natural size; a custom-layout one gives back a size of its own.
class FixedSkin : public ui::IVlSkinBase
{
public:
    FixedSkin(double width, double height, bool custom) : m_width(width), m_height(height), m_custom(custom)
    {
    }

    bool customLayout() const override { return m_custom; }
    double width() const override { return m_width; }
    // The added 1 marks a size that went through a custom skin: 200 goes in and 201 comes back, so
    // a test can tell whether the component read it back.
    void setWidth(double value) override { m_width = m_custom ? value + 1 : value; }
    double height() const override { return m_height; }
    void setHeight(double value) override { m_height = m_custom ? value + 1 : value; }

private:
    double m_width;
    double m_height;
    bool m_custom;
};

// The toolkit's managers too: a tool tip registers with its manager.
class VlComponentTest : public ManagerFixture
{
protected:
    std::shared_ptr<Probe> probe(const QString& name, bool onStage = true)
    {
        auto component = make<Probe>(name, log);
        if (onStage)
            stage().addChild(component);
        return component;
    }

    QStringList log;
};

TEST_F(VlComponentTest, InitializeRunsOnTheCompleteObjectBeforeAnyUpdate)
{
    const auto a = probe(QStringLiteral("a"), false);
    // A virtual call from a base constructor would not reach Probe's override and would leave -1
    // here, so 0 shows that initialize ran once the Probe was built.
    EXPECT_EQ(a->initializedWithLogSize, 0);
    EXPECT_TRUE(std::isnan(a->toolTipShowDelay()));
    EXPECT_TRUE(a->data().isUndefined());
}

TEST_F(VlComponentTest, UpdatesRunInRequestOrderInTheNextRender)
{
    const auto a = probe(QStringLiteral("a"));
    const auto b = probe(QStringLiteral("b"));
    const auto c = probe(QStringLiteral("c"));
    a->invalidateLayout();
    b->invalidateView();
    c->invalidateLayout();
    // Layout and view are separate requests, so a now waits twice. The queue reads a.layout,
    // b.view, c.layout, a.view.
    a->invalidateView();
    // Asked again: moves behind the others, and still runs once.
    c->invalidateLayout();
    EXPECT_TRUE(log.isEmpty()) << "nothing runs before the stage renders";

    frames(1);
    EXPECT_EQ(log, (QStringList{"a.layout", "b.view", "a.view", "c.layout"}));
    // Two more frames without new requests must add nothing to the four entries.
    frames(2);
    EXPECT_EQ(log.size(), 4) << "each request runs once";
}

TEST_F(VlComponentTest, ARequestMadeDuringThePassRunsInTheNextFrame)
{
    const auto a = probe(QStringLiteral("a"));
    const auto b = probe(QStringLiteral("b"));
    a->duringLayout = [&] {
        b->invalidateView();
        a->invalidateView();
        // The repeated request is merged with the one before it, so a.view runs once in the next
        // frame, behind b.view.
        a->invalidateView();
    };
    a->invalidateLayout();
    frames(1);
    EXPECT_EQ(log, (QStringList{"a.layout"}));
    a->duringLayout = nullptr;
    frames(1);
    EXPECT_EQ(log, (QStringList{"a.layout", "b.view", "a.view"}));
}

TEST_F(VlComponentTest, AComponentOffTheStageWaitsUntilItIsAdded)
{
    const auto a = probe(QStringLiteral("a"), false);
    // Setting the width also asks for a layout, which is why a.layout stands before a.view in the
    // log below.
    a->setWidth(40);
    a->invalidateView();
    frames(3);
    EXPECT_TRUE(log.isEmpty());

    // Through an ancestor that joins the stage.
    auto holder = make<platform::Container>();
    holder->addChild(a);
    stage().addChild(holder);
    EXPECT_TRUE(log.isEmpty());
    frames(1);
    EXPECT_EQ(log, (QStringList{"a.layout", "a.view"}));
    EXPECT_EQ(a->width(), 40);
}

TEST_F(VlComponentTest, APendingUpdateOfAComponentThatIsGoneIsSkipped)
{
    auto gone = probe(QStringLiteral("gone"));
    const auto removed = probe(QStringLiteral("removed"));
    const auto dropping = probe(QStringLiteral("dropping"));
    auto victim = probe(QStringLiteral("victim"));
    const auto kept = probe(QStringLiteral("kept"));
    gone->invalidateLayout();
    removed->invalidateLayout();
    dropping->invalidateLayout();
    victim->invalidateView();
    kept->invalidateView();
    // The stage's reference and the test's own both go while the request is waiting; the pass must
    // get past that entry without logging it.
    stage().removeChild(*gone);
    gone.reset();
    // Off the stage now, but asked while on it: its update still runs.
    stage().removeChild(*removed);
    // One that goes during the pass, before its turn.
    dropping->duringLayout = [&] {
        stage().removeChild(*victim);
        victim.reset();
    };

    frames(1);
    // Five requests give three entries: gone left before the pass and victim during it, while the
    // others keep their order.
    EXPECT_EQ(log, (QStringList{"removed.layout", "dropping.layout", "kept.view"}));
}

TEST_F(VlComponentTest, AFailingUpdateIsTracedAndThePassGoesOn)
{
    const auto a = probe(QStringLiteral("a"));
    const auto b = probe(QStringLiteral("b"));
    a->duringLayout = [] { throw platform::Error(QStringLiteral("bad layout")); };
    a->invalidateLayout();
    b->invalidateView();
    // The capture has to exist before the failing frame, since the error is traced during that
    // pass.
    platform::TraceCapture traces;
    frames(1);
    EXPECT_EQ(log, (QStringList{"a.layout", "b.view"}));
    EXPECT_TRUE(traces.lines().join(u'\n').contains(QStringLiteral("bad layout")));

    // The pass ended: the next request runs in the next frame, not one later.
    a->duringLayout = nullptr;
    b->invalidateView();
    frames(1);
    EXPECT_EQ(log.last(), "b.view");
}

TEST_F(VlComponentTest, AChildsFirstLayoutRequestAlsoLaysOutAContainerThatCaresAfterIt)
{
    const auto container = probe(QStringLiteral("container"));
    container->setConcernChildLayout(true);
    const auto child = make<Probe>(QStringLiteral("child"), log);
    container->addChild(child);
    const auto other = make<Probe>(QStringLiteral("other"), log);
    stage().addChild(other);

    // One request on the child queues two updates: its own, then the container's behind it.
    child->invalidateLayout();
    frames(1);
    EXPECT_EQ(log, (QStringList{"child.layout", "container.layout"}));

    // The second request of the same frame goes up no more, and moves the child behind.
    log.clear();
    child->invalidateLayout();
    // The first call queued child.layout and container.layout. This one moves the child to the end
    // without asking the container again, so the container runs first.
    child->invalidateLayout();
    frames(1);
    EXPECT_EQ(log, (QStringList{"container.layout", "child.layout"}));

    // A container that does not care hears nothing.
    log.clear();
    container->setConcernChildLayout(false);
    child->invalidateLayout();
    frames(1);
    EXPECT_EQ(log, (QStringList{"child.layout"}));
    // Nothing ever set the flag on this probe, so this reads the default.
    EXPECT_FALSE(other->concernChildLayout());
}

TEST_F(VlComponentTest, NowRunsAtOnceAndAWaitingUpdateStillRuns)
{
    const auto a = probe(QStringLiteral("a"));
    a->invalidateView();
    // Running an update at once does not take the waiting request out of the queue, so a.view is
    // logged now and again in the frame. The layout was never queued and runs just once.
    a->updateViewNow();
    a->updateLayoutNow();
    EXPECT_EQ(log, (QStringList{"a.view", "a.layout"}));
    frames(1);
    EXPECT_EQ(log, (QStringList{"a.view", "a.layout", "a.view"}));
}

TEST_F(VlComponentTest, SizesAreMeasuredUntilSetAndBindingASkinFillsTheUnsetOnes)
{
    const auto a = probe(QStringLiteral("a"));
    a->graphics().beginFill(0x417A6B);
    a->graphics().drawRect(0, 0, 30, 12);
    EXPECT_EQ(a->width(), 30);
    EXPECT_EQ(a->height(), 12);
    // Half of the measured 30 by 12.
    EXPECT_EQ(a->centerPoint(), QPointF(15, 6));

    // Set before the skin is bound, so binding may fill in the height alone.
    a->setWidth(80);
    a->setSkin(std::make_shared<FixedSkin>(200, 50, false));
    EXPECT_EQ(a->width(), 80) << "a size set from outside stays";
    EXPECT_EQ(a->height(), 50);
    // No frame has run since the width was set, so both entries come from setSkin itself.
    EXPECT_EQ(log, (QStringList{"a.layout", "a.view"})) << "binding updates at once";

    const auto b = probe(QStringLiteral("b"));
    auto custom = std::make_shared<FixedSkin>(200, 50, true);
    // With no size of its own, the component takes 200 by 50 from the skin, hands it back through
    // the setters, and then reads 201 by 51.
    b->setSkin(custom);
    EXPECT_EQ(b->width(), 201) << "a skin that lays itself out gives its size back";
    EXPECT_EQ(b->height(), 51);

    b->setSkin(nullptr);
    // Taking the skin off does not undo the size it filled in.
    EXPECT_EQ(b->width(), 201);
}

TEST_F(VlComponentTest, PlainPropertiesAndDispose)
{
    const auto a = probe(QStringLiteral("a"));
    a->setToolTipPosition(QPointF(3, 4));
    // With no tool tip set yet, the position just given reads back as nothing.
    EXPECT_EQ(a->toolTipPosition(), std::nullopt);
    a->setToolTip(platform::Value(QStringLiteral("提示")));
    EXPECT_EQ(a->toolTip().toString(), "提示");
    a->setData(platform::Value(7));
    EXPECT_EQ(a->data().toInt32(), 7);

    // dispose reaches the child components, in index order.
    class Disposing : public VlComponent
    {
    public:
        explicit Disposing(QStringList& log) : m_log(log) {}
        void dispose() override
        {
            VlComponent::dispose();
            m_log << name();
        }

    private:
        QStringList& m_log;
    };
    for (const char* name : {"first", "second"})
        a->addChild(make<Disposing>(log))->setName(QString::fromLatin1(name));
    // A child that is not a component is added to show that dispose copes with one and still
    // reaches the others.
    a->addChild(make<platform::Container>());
    log.clear();
    a->dispose();
    EXPECT_EQ(log, (QStringList{"first", "second"}));
}

} // namespace
