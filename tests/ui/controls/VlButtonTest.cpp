/*
 * Drives a VlButton with a headless pointer and checks the exact list of events it sends, their
 * order included. The fixture puts a skinned button on the stage, and its listeners write to one
 * shared log. A test moves, presses or lets time pass, then reads the log with taken(), which also
 * empties it for the next check. Time matters as much as position, since two presses close
 * together make a double click. The last two tests leave the log aside and look at the skin's
 * backgrounds and at a cloned event.
 */
#include "ui/controls/VlButton.h"

#include "platform/core/Error.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "support/HeadlessStageFixture.h"
#include "ui/controls/VlButtonBehavior.h"
#include "ui/controls/VlButtonPhase.h"
#include "ui/events/VlButtonEvent.h"
#include "ui/skins/defaults/VlButtonSkinDefault.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::make;
using ui::VlButton;
using ui::VlButtonEvent;
using ui::VlButtonPhase;

namespace {

// The default skin's 80 x 24 backgrounds, with the button at (100, 100).
const QPointF kOn(140, 112);
// Outside the button, whose area ends at (180, 124), so a move here counts as leaving it.
const QPointF kOff(300, 300);

// The phase a test reads from its button.
class ProbeButton : public VlButton
{
public:
    using VlButton::phase;
};

class VlButtonTest : public HeadlessStageFixture
{
protected:
    VlButtonTest()
    {
        // The stage and the fixture both own the button, so a test can take it off the stage and
        // still use it.
        button = stage().addChild(make<ProbeButton>());
        button->setSkin(std::make_shared<ui::VlButtonSkinDefault>());
        button->setX(100);
        button->setY(100);
        record(*button);
        advance(1000); // a press at time 0 would count as none
    }

    // Writes what the button sends: "old>new" for a phase change, else the type.
    void record(VlButton& target)
    {
        // The handle that on() returns is dropped and the listener stays; a test that wants its
        // listener gone keeps the handle and disconnects it.
        target.on<VlButtonEvent>(VlButtonEvent::BUTTON_PHASE_CHANGE, [this](VlButtonEvent& e) {
            log << e.oldPhase() + QStringLiteral(">") + e.currentPhase();
        });
        for (const QString& type : {VlButtonEvent::BUTTON_PRESS, VlButtonEvent::BUTTON_RELEASE,
                                    VlButtonEvent::BUTTON_CLICK, VlButtonEvent::BUTTON_DOUBLE_CLICK}) {
            // One listener body serves all four types, as the event names its own; it also holds
            // the rule that these four carry null phases.
            target.on<VlButtonEvent>(type, [this](VlButtonEvent& e) {
                EXPECT_TRUE(e.oldPhase().isNull() && e.currentPhase().isNull()) << e.type().toStdString();
                log << e.type();
            });
        }
    }

    void move(QPointF at) { headless().move(at.x(), at.y()); }
    void press(QPointF at) { headless().press(at.x(), at.y()); }
    void release(QPointF at) { headless().release(at.x(), at.y()); }
    void click(QPointF at)
    {
        press(at);
        release(at);
    }
    // Swaps the log with an empty list, so a call gives just what was sent since the call before
    // it.
    QStringList taken()
    {
        QStringList all;
        all.swap(log);
        return all;
    }

    std::shared_ptr<ProbeButton> button;
    QStringList log;
};

TEST_F(VlButtonTest, PcPhasesFollowThePointer)
{
    enum Step { Move, Press, Release };
    // A held button dragged off shows over, not up: leaving gives down>over, and the release
    // outside then gives over>up and buttonRelease, but no buttonClick.
    const struct Case
    {
        const char* what;
        std::vector<std::pair<Step, QPointF>> steps;
        QStringList sent;
    } cases[] = {
        {"in and out", {{Move, kOn}, {Move, kOff}}, {"up>over", "over>up"}},
        {"click",
         {{Move, kOn}, {Press, kOn}, {Release, kOn}},
         {"up>over", "over>down", "buttonPress", "down>over", "buttonClick", "buttonRelease"}},
        {"press without a move first",
         {{Press, kOn}, {Release, kOn}},
         {"up>down", "buttonPress", "down>over", "buttonClick", "buttonRelease"}},
        {"drag out, release outside",
         {{Press, kOn}, {Move, kOff}, {Release, kOff}},
         {"up>down", "buttonPress", "down>over", "over>up", "buttonRelease"}},
        {"drag out and back, release over",
         {{Press, kOn}, {Move, kOff}, {Move, kOn}, {Release, kOn}},
         {"up>down", "buttonPress", "down>over", "over>down", "down>over", "buttonClick", "buttonRelease"}},
        {"press begun outside moves on", {{Press, kOff}, {Move, kOn}, {Release, kOn}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer starts each case outside, and the second that passes keeps the case's first
        // press from pairing with the one before into a double click. What this reset itself sends
        // is thrown away.
        move(kOff);
        advance(1000);
        taken();
        for (const auto& [step, at] : c.steps) {
            if (step == Move)
                move(at);
            else if (step == Press)
                press(at);
            else
                release(at);
        }
        EXPECT_EQ(taken(), c.sent);
    }
}

// A double click uses up both its presses: of three presses 200 ms apart the second is double and
// the third is not, although it too came within 500 ms; a fourth pairs with the third.
TEST_F(VlButtonTest, ADoubleClickIsTheSecondPressWithin500Ms)
{
    const struct Case
    {
        std::vector<double> gaps; // before each press after the first
        QStringList doubles;      // "double" or "" per press
    } cases[] = {
        {{499}, {"", "double"}},
        {{500}, {"", ""}},
        {{200, 200}, {"", "double", ""}},
        {{200, 200, 200}, {"", "double", "", "double"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gaps.front());
        advance(2000);
        QStringList seen;
        // One press more than there are gaps, so gaps[i - 1] is the wait before press i: {200,
        // 200} gives three presses.
        for (std::size_t i = 0; i <= c.gaps.size(); ++i) {
            if (i > 0)
                advance(c.gaps[i - 1]);
            taken();
            click(kOn);
            const QStringList sent = taken();
            const bool isDouble = sent.contains(VlButtonEvent::BUTTON_DOUBLE_CLICK);
            seen << (isDouble ? "double" : "");
            // The double click belongs to the press, not to the release: it must come directly
            // after buttonPress.
            if (isDouble) {
                EXPECT_EQ(sent.indexOf(VlButtonEvent::BUTTON_DOUBLE_CLICK),
                          sent.indexOf(VlButtonEvent::BUTTON_PRESS) + 1);
            }
        }
        EXPECT_EQ(seen, c.doubles);
    }
}

TEST_F(VlButtonTest, ADisabledButtonIgnoresThePointerAndAbandonsItsPress)
{
    button->setEnabled(false);
    EXPECT_EQ(taken(), QStringList{"up>disabled"});
    // Setting the same value again must send nothing; the empty list below covers this call as
    // well as the click and the move.
    button->setEnabled(false);
    click(kOn);
    move(kOff);
    EXPECT_EQ(taken(), QStringList{});

    // Enabled under a resting pointer: "up" until it leaves and enters again; a press works at once.
    move(kOn);
    button->setEnabled(true);
    EXPECT_EQ(taken(), QStringList{"disabled>up"});
    button->setEnabled(true);
    move(kOn + QPointF(2, 0));
    EXPECT_EQ(taken(), QStringList{});
    press(kOn);
    EXPECT_EQ(taken(), (QStringList{"up>down", "buttonPress"}));

    // Disabled mid-press: no release or click later, and the press leaves no time behind.
    button->setEnabled(false);
    release(kOn);
    button->setEnabled(true);
    // No time has passed since the abandoned press, so a remembered one would turn this click into
    // a double click.
    click(kOn);
    EXPECT_EQ(taken(), (QStringList{"down>disabled", "disabled>up", "up>down", "buttonPress", "down>over",
                                    "buttonClick", "buttonRelease"}));
}

TEST_F(VlButtonTest, ALeftStageOrDisposedButtonFiresNothingOnRelease)
{
    press(kOn);
    // Leaving the stage ends the press: the phase goes back to up, and the release that follows
    // finds nothing to finish.
    stage().removeChild(*button);
    release(kOn);
    EXPECT_EQ(taken(), (QStringList{"up>down", "buttonPress", "down>up"}));
    EXPECT_EQ(button->phase(), VlButtonPhase::UP);

    // Put back, it works as new.
    stage().addChild(button);
    move(kOff);
    advance(500);
    click(kOn);
    EXPECT_EQ(taken(), (QStringList{"up>down", "buttonPress", "down>over", "buttonClick", "buttonRelease"}));

    // 500 ms is already too late for a double click, so the next press is a plain one. It starts
    // from over, because the click left the pointer on the button.
    advance(500);
    press(kOn);
    // Unlike leaving the stage, dispose() sends no phase change: the log ends at buttonPress.
    button->dispose();
    release(kOn);
    move(kOff);
    EXPECT_EQ(taken(), (QStringList{"over>down", "buttonPress"}));
}

TEST_F(VlButtonTest, ListenersMayReplaceTheBehaviourOrDropTheButtonMidPress)
{
    click(kOn);
    // Soon enough for the next press to be a double click if the listener did not step in.
    advance(100);
    // The second press of a double click: its listener ends the pc behaviour before the double click.
    auto replace = button->on<VlButtonEvent>(VlButtonEvent::BUTTON_PRESS, [this](VlButtonEvent&) {
        button->setBehavior(ui::VlButtonBehavior::PHONE);
    });
    taken();
    click(kOn);
    EXPECT_EQ(taken(), (QStringList{"over>down", "buttonPress"}));
    // Left connected, it would switch to the phone behaviour again in the click below.
    replace.disconnect();

    // The last owner lets go of the button in its click.
    button->setBehavior(ui::VlButtonBehavior::PC);
    std::weak_ptr<VlButton> watched = button;
    // Captures the fixture, not the button: a shared pointer held by the listener would keep the
    // button alive. The stage's share goes first, because removeChild() needs the button that the
    // reset lets go of.
    button->on<VlButtonEvent>(VlButtonEvent::BUTTON_CLICK, [this](VlButtonEvent&) {
        stage().removeChild(*button);
        button.reset();
    });
    move(kOff);
    click(kOn);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(taken().contains(VlButtonEvent::BUTTON_RELEASE));
}

TEST_F(VlButtonTest, PhoneIsDownWhileTheFingerRestsAndSendsOnlyPresses)
{
    button->setBehavior(ui::VlButtonBehavior::PHONE);
    EXPECT_EQ(button->behavior(), ui::VlButtonBehavior::PHONE);
    // Lifting the finger changes no phase here; the button goes up when the pointer moves off.
    click(kOn);
    move(kOff);
    EXPECT_EQ(taken(), (QStringList{"up>down", "buttonPress", "down>up"}));

    // Chosen while disabled, it listens only once enabled.
    button->setEnabled(false);
    button->setBehavior(ui::VlButtonBehavior::PC);
    button->setBehavior(ui::VlButtonBehavior::PHONE);
    move(kOn);
    move(kOff);
    button->setEnabled(true);
    // A move alone brings the button down, without a buttonPress.
    move(kOn);
    EXPECT_EQ(taken(), (QStringList{"up>disabled", "disabled>up", "up>down"}));
}

TEST_F(VlButtonTest, BehavioursAreChosenByNameAndTheBaseCannotBeMade)
{
    EXPECT_EQ(ui::VlButtonBase::defaultBehavior, ui::VlButtonBehavior::PC);
    EXPECT_EQ(button->behavior(), ui::VlButtonBehavior::PC);
    try {
        // An unknown name throws and leaves the pc behaviour in place, still answering the move
        // below.
        button->setBehavior(QStringLiteral("touch"));
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("错误的按钮行为类型"));
    }
    EXPECT_EQ(button->behavior(), ui::VlButtonBehavior::PC);
    move(kOn);
    EXPECT_EQ(taken(), QStringList{"up>over"});

    // The static default is read when a button is made, so the button keeps PHONE after the
    // default is put back for the tests that follow.
    ui::VlButtonBase::defaultBehavior = ui::VlButtonBehavior::PHONE;
    const auto phone = make<VlButton>();
    ui::VlButtonBase::defaultBehavior = ui::VlButtonBehavior::PC;
    EXPECT_EQ(phone->behavior(), ui::VlButtonBehavior::PHONE);

    try {
        make<ui::VlButtonBase>();
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("不能实例化抽象类"));
    }
}

// Backgrounds set by hand; over is the up one, as a themed skin gives a missing phase.
class SharedSkin : public ui::VlButtonSkinBase
{
public:
    // The disabled background stays unset, which gives the test a phase that shows none.
    SharedSkin()
    {
        _upBg = card(0xFFFFFF);
        _overBg = _upBg;
        _downBg = card(0x417A6B);
    }

private:
    static std::shared_ptr<platform::Shape> card(quint32 color)
    {
        auto shape = make<platform::Shape>();
        shape->graphics().beginFill(color);
        shape->graphics().drawRect(0, 0, 80, 24);
        return shape;
    }
};

TEST_F(VlButtonTest, EachPhaseShowsItsBackgroundInTheSamePlace)
{
    const auto skin = std::make_shared<SharedSkin>();
    button->setSkin(skin);
    const auto top = button->addChild(make<platform::Shape>());
    EXPECT_EQ(button->getChildAt(0), skin->upBg()) << "shown at once";
    EXPECT_EQ(button->getBgByPhase(QStringLiteral("pressed")), nullptr);

    // The release expects the up background although the phase is then over, because this skin
    // uses one shape for both.
    const struct
    {
        std::function<void()> step;
        std::shared_ptr<platform::DisplayObject> shown;
    } steps[] = {
        {[&] { move(kOn); }, skin->overBg()},
        {[&] { press(kOn); }, skin->downBg()},
        {[&] { release(kOn); }, skin->upBg()},
        {[&] { button->setEnabled(false); }, nullptr},
        {[&] { button->setEnabled(true); }, skin->upBg()},
    };
    for (const auto& s : steps) {
        s.step();
        frames(1);
        EXPECT_EQ(button->numChildren(), s.shown ? 2 : 1);
        // Index 0 is the background's place, under the added child; without a background that
        // child itself moves down to 0.
        EXPECT_EQ(button->getChildAt(0), s.shown ? s.shown : top);
    }

    // Unbound, the background goes and nothing takes its place.
    button->setSkin(nullptr);
    EXPECT_EQ(button->numChildren(), 1);
    EXPECT_EQ(button->getChildAt(0), top);
}

TEST(VlButtonEventTest, ACopyKeepsTypePhasesAndFlags)
{
    const VlButtonEvent sent(VlButtonEvent::BUTTON_PHASE_CHANGE, VlButtonPhase::UP, VlButtonPhase::OVER,
                             platform::Bubbles::Yes, platform::Cancelable::Yes);
    const auto copy = sent.clone();
    // A copy cut down to the base event would make this cast throw.
    const auto& event = dynamic_cast<const VlButtonEvent&>(*copy);
    EXPECT_EQ(event.type(), VlButtonEvent::BUTTON_PHASE_CHANGE);
    EXPECT_EQ(event.oldPhase(), VlButtonPhase::UP);
    EXPECT_EQ(event.currentPhase(), VlButtonPhase::OVER);
    EXPECT_TRUE(event.bubbles());
    EXPECT_TRUE(event.cancelable());
}

} // namespace
