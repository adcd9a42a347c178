/*
 * Checks how the stage turns pointer and key input into events: which object is hit, the route an
 * event takes, and the clicks, rollovers, drags, focus changes and button states that follow.
 * StageInputTest builds one small tree whose positions the tests rely on, drives the stage with
 * pointer and key calls, and compares a log of what the listeners heard. Those logs are compared
 * whole, so order matters as much as content. StateButtonTest uses the same input calls on a
 * button that swaps the object it shows.
 */
#include "DisplayFixture.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/StateButton.h"

#include <functional>

using namespace platform;
using displaytest::DisplayFixture;
using displaytest::Log;

namespace {

// Takes what an event reports as its target. The cast yields null for a null pointer and for a
// dispatcher that is not a display object, so both read "null".
std::string nameOf(const EventDispatcher* dispatcher)
{
    const auto* object = dynamic_cast<const DisplayObject*>(dispatcher);
    return object ? object->name().toStdString() : "null";
}

std::string nameOf(const DisplayObject* object)
{
    return object ? object->name().toStdString() : "null";
}

// Logs each event it hears with the phase, for capture listeners (which need an owner).
class PhaseLog : public Trackable
{
public:
    explicit PhaseLog(Log& log) : m_log(log) {}

    void onEvent(Event& event)
    {
        // Indexed by the phase's integer value, so the enum's order and this array must agree. The
        // first slot is blank because the phases logged here start at 1.
        static const char* const phases[] = {"", "capture", "target", "bubble"};
        // Logged before the stop below, so the node that stops an event still shows up as the last
        // entry.
        m_log.push_back(nameOf(event.currentTarget()) + ':' + phases[int(event.eventPhase())]);
        if (event.currentTarget() == stopAt && event.eventPhase() == stopPhase)
            event.stopPropagation();
    }

    // Left null, it matches no current target, and the event runs its whole route.
    const EventDispatcher* stopAt = nullptr;
    EventPhase stopPhase = EventPhase::AtTarget;

private:
    Log& m_log;
};

// stage > panel (0,0 300x300) > button (10,10: icon 0..100, label 50..100 over it)
class StageInputTest : public DisplayFixture
{
public:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        panel = stage->addChild(box(QStringLiteral("panel"), 0, 0, 300, 300));
        button = panel->addChild(make<Container>());
        button->setName(QStringLiteral("button"));
        button->setX(10);
        button->setY(10);
        // On the stage the icon covers 10..110 and the label 60..110, both ways. So (20, 20) hits
        // the icon alone, and (80, 80) hits the label lying over it.
        button->addChild(rect(QStringLiteral("icon"), 0, 0, 100, 100));
        label = button->addChild(box(QStringLiteral("label"), 50, 50, 50, 50));
    }

    void TearDown() override
    {
        // These references are dropped before the base class teardown; tests that call TearDown
        // and SetUp themselves get a new tree.
        panel.reset();
        button.reset();
        label.reset();
        DisplayFixture::TearDown();
    }

    std::shared_ptr<Container> panel;
    std::shared_ptr<Container> button;
    std::shared_ptr<Container> label;
};

// One row changes the standard tree through configure, then names a stage point and the object
// expected to be the target there.
struct TargetCase
{
    const char* name;
    std::function<void(StageInputTest&)> configure;
    QPointF point;
    std::string target;
};

TEST_F(StageInputTest, TheTargetIsTheDeepestAcceptingObject)
{
    const std::vector<TargetCase> cases = {
        {"a shape's hit goes to its container", [](auto&) {}, {20, 20}, "button"},
        {"the topmost child wins", [](auto&) {}, {80, 80}, "label"},
        {"disabled child: its parent", [](auto& t) { t.label->setMouseEnabled(false); }, {80, 80}, "button"},
        {"mouseChildren false takes its descendants' hits",
         [](auto& t) { t.button->setMouseChildren(false); },
         {80, 80},
         "button"},
        {"the outermost container without mouseChildren",
         [](auto& t) {
             // With both containers closed to their children, the outer one takes the hit: the
             // panel hides the button's own setting.
             t.button->setMouseChildren(false);
             t.panel->setMouseChildren(false);
         },
         {80, 80},
         "panel"},
        {"disabled container: the next accepting ancestor",
         [](auto& t) { t.button->setMouseEnabled(false); },
         {20, 20},
         "panel"},
        {"nothing accepts: the stage",
         [](auto& t) {
             // The panel refuses hits for itself and for what is in it, so the search ends at the
             // stage.
             t.panel->setMouseChildren(false);
             t.panel->setMouseEnabled(false);
         },
         {20, 20},
         "stage"},
        {"a container that takes no pointer input passes it to what lies beneath",
         [](auto& t) {
             // Added last, so it lies on top of the panel and covers the point. It must not block
             // the label beneath.
             auto overlay = t.stage->addChild(box(QStringLiteral("overlay"), 0, 0, 400, 400));
             overlay->setMouseEnabled(false);
             overlay->setMouseChildren(false);
         },
         {80, 80},
         "label"},
        {"invisible objects are not hit", [](auto& t) { t.label->setVisible(false); }, {80, 80}, "button"},
        {"a mask is never hit",
         [](auto& t) {
             // The mask also lies on top and would otherwise take the hit. The label is still
             // found, since the point is inside the mask's area.
             auto mask = t.stage->addChild(box(QStringLiteral("mask"), 0, 0, 400, 400));
             t.panel->setMask(mask);
         },
         {80, 80},
         "label"},
        {"outside the mask nothing below is hit",
         [](auto& t) { t.button->setMask(t.stage->addChild(rect(QStringLiteral("mask"), 0, 0, 30, 30))); },
         {80, 80},
         "panel"},
        {"a scroll rectangle clips",
         [](auto& t) { t.button->setScrollRect(QRectF(0, 0, 40, 40)); },
         {80, 80},
         "panel"},
        {"empty space", [](auto&) {}, {400, 400}, "stage"},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous row configured; otherwise a disabled label or a leftover mask
        // would change the next answer.
        TearDown();
        SetUp();
        c.configure(*this);
        EXPECT_EQ(nameOf(stage->pointerTarget(c.point).get()), c.target);
    }
}

TEST_F(StageInputTest, EventsRunCaptureTargetAndBubble)
{
    struct StopCase
    {
        const char* name;
        // Null means that nothing stops the event. The pointers stay valid because this test keeps
        // the one tree for all its cases.
        DisplayObject* stopAt;
        EventPhase phase;
        Log expected;
    };
    const std::vector<StopCase> cases = {
        {"whole route",
         nullptr,
         EventPhase::AtTarget,
         {"stage:capture", "panel:capture", "button:capture", "label:target", "button:bubble", "panel:bubble",
          "stage:bubble"}},
        {"stopped while capturing", panel.get(), EventPhase::Capturing, {"stage:capture", "panel:capture"}},
        {"stopped at the target",
         label.get(),
         EventPhase::AtTarget,
         {"stage:capture", "panel:capture", "button:capture", "label:target"}},
        {"stopped while bubbling",
         panel.get(),
         EventPhase::Bubbling,
         {"stage:capture", "panel:capture", "button:capture", "label:target", "button:bubble",
          "panel:bubble"}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        // Declared after the log it writes to, so it is destroyed before it. A new recorder per
        // case keeps the stop settings apart.
        PhaseLog recorder(log);
        recorder.stopAt = c.stopAt;
        recorder.stopPhase = c.phase;
        // The casts give the list a single element type, which the loop over mixed pointer types
        // needs.
        for (DisplayObject* node :
             {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(panel.get()),
              static_cast<DisplayObject*>(button.get()), static_cast<DisplayObject*>(label.get())}) {
            // Two registrations per node: this one hears the way down, the next one the target and
            // the way up. The label logs once, as its capture listener stays silent when it is the
            // target.
            node->addEventListener(Event::MOUSE_DOWN, &recorder, &PhaseLog::onEvent, UseCapture::Yes);
            node->addEventListener(Event::MOUSE_DOWN, &recorder, &PhaseLog::onEvent);
        }
        stage->pointerDown(QPointF(80, 80));
        stage->pointerUp(QPointF(80, 80));
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(StageInputTest, AHandlerThatRemovesItsTargetDoesNotBreakTheRoute)
{
    Log log;
    // The label takes itself out of the tree in the middle of the dispatch. The route was settled
    // before, so the stage still hears the click and still sees the label as its target. The
    // fixture's reference keeps the label alive.
    label->on<MouseEvent>(Event::CLICK, [&](MouseEvent&) { button->removeChild(*label); });
    stage->on(Event::CLICK, [&](Event& e) { log.push_back("stage heard " + nameOf(e.target())); });

    tap(QPointF(80, 80));

    EXPECT_EQ(log, (Log{"stage heard label"}));
    EXPECT_EQ(label->parent(), nullptr);
}

TEST_F(StageInputTest, LocalCoordinatesFollowTheCurrentTarget)
{
    std::vector<QPointF> seen;
    for (DisplayObject* node :
         {static_cast<DisplayObject*>(label.get()), static_cast<DisplayObject*>(button.get()),
          static_cast<DisplayObject*>(stage.get())})
        node->on<MouseEvent>(Event::MOUSE_DOWN, [&](MouseEvent& e) { seen.push_back(e.localPosition()); });
    // Moves the button's origin to (15, 10) and the label's to (65, 60) on the stage. The press at
    // (80, 70) is then (15, 10) for the label, (65, 60) for the button and unchanged for the
    // stage.
    panel->setX(5);

    stage->pointerDown(QPointF(80, 70));

    EXPECT_EQ(seen, (std::vector<QPointF>{QPointF(15, 10), QPointF(65, 60), QPointF(80, 70)}));

    // An event given a local position keeps it on its whole route.
    seen.clear();
    // Dispatched straight at the label rather than through the stage, so the position set by hand
    // is the one to be heard three times, without conversion.
    MouseEvent made(Event::MOUSE_DOWN, Bubbles::Yes, QPointF(80, 70));
    made.setLocalPosition(QPointF(3, 4));
    label->dispatchEvent(made);
    EXPECT_EQ(seen, (std::vector<QPointF>(3, QPointF(3, 4))));
}

TEST_F(StageInputTest, ClickNeedsPressAndReleaseOnTheSameObject)
{
    Log log;
    listen(*label, {Event::CLICK}, log);
    listen(*button, {Event::CLICK}, log, "button-heard");

    // Pressed on the label and released over the icon, whose hits go to the button. The button
    // holds both objects, yet it gets no click either.
    stage->pointerDown(QPointF(80, 80));
    stage->pointerUp(QPointF(20, 20));
    EXPECT_TRUE(log.empty()) << "released on another object";

    stage->pointerDown(QPointF(80, 80));
    // Leaving the label while pressed does not spoil the click, as long as the release is on it
    // again. The click then bubbles to the button.
    stage->pointerMove(QPointF(200, 200));
    stage->pointerMove(QPointF(85, 85));
    stage->pointerUp(QPointF(85, 85));
    EXPECT_EQ(log, (Log{"label:click", "button-heard:click"}));
}

TEST_F(StageInputTest, AReleaseAnywhereReachesTheStage)
{
    Log log;
    stage->on<MouseEvent>(Event::MOUSE_UP, [&](MouseEvent& e) {
        log.push_back(nameOf(e.target()) + (e.buttonDown() ? " down" : " up"));
    });

    stage->pointerDown(QPointF(80, 80));
    // Nothing lies at (450, 700), so the stage itself is the release's target. The second release
    // hits the button and reaches the stage by bubbling. In both, buttonDown() is already false.
    stage->pointerMove(QPointF(450, 700));
    stage->pointerUp(QPointF(450, 700));
    stage->pointerDown(QPointF(80, 80));
    stage->pointerUp(QPointF(20, 20));

    EXPECT_EQ(log, (Log{"stage up", "button up"}));
}

TEST_F(StageInputTest, OverOutAndRollFollowThePointer)
{
    auto other = stage->addChild(box(QStringLiteral("other"), 350, 0, 50, 50));
    Log log;
    for (DisplayObject* node :
         {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(panel.get()),
          static_cast<DisplayObject*>(button.get()), static_cast<DisplayObject*>(label.get()),
          static_cast<DisplayObject*>(other.get())}) {
        for (const QString& type : {Event::MOUSE_OVER, Event::MOUSE_OUT, Event::ROLL_OVER, Event::ROLL_OUT}) {
            node->on<MouseEvent>(type, [&log, node](MouseEvent& e) {
                // Over and out events bubble, so without this check an ancestor would log its
                // descendants' events as well.
                if (e.eventPhase() == EventPhase::AtTarget)
                    log.push_back(node->name().toStdString() + ':' + e.type().toStdString() + '(' +
                                  nameOf(e.relatedObject()) + ')');
            });
        }
    }

    stage->pointerMove(QPointF(80, 80));
    // The pointer counts as being on the stage at first, so the stage gets the mouseOut.
    // Roll-overs run from the outermost new object inwards, with mouseOver last. The stage gets no
    // roll event, as the pointer has not left it.
    EXPECT_EQ(log, (Log{"stage:mouseOut(label)", "panel:rollOver(stage)", "button:rollOver(stage)",
                        "label:rollOver(stage)", "label:mouseOver(stage)"}));

    log.clear();
    stage->pointerMove(QPointF(20, 20));
    // The button holds the label, so the pointer was within it all along: it gets a mouseOver but
    // no rollOver.
    EXPECT_EQ(log, (Log{"label:mouseOut(button)", "label:rollOut(button)", "button:mouseOver(label)"}));

    log.clear();
    stage->pointerMove(QPointF(370, 20));
    // Roll-outs run from the inside out, ahead of the roll-overs on the other side. They stop
    // below the stage, the ancestor both objects share.
    EXPECT_EQ(log, (Log{"button:mouseOut(other)", "button:rollOut(other)", "panel:rollOut(other)",
                        "other:rollOver(button)", "other:mouseOver(button)"}));

    log.clear();
    stage->pointerMove(QPointF(372, 22));
    EXPECT_TRUE(log.empty()) << "same object";
}

TEST_F(StageInputTest, OverAndOutBubbleButRollsDoNot)
{
    Log log;
    panel->on<MouseEvent>(Event::MOUSE_OVER,
                          [&](MouseEvent& e) { log.push_back("over from " + nameOf(e.target())); });
    panel->on<MouseEvent>(Event::ROLL_OVER,
                          [&](MouseEvent& e) { log.push_back("roll from " + nameOf(e.target())); });

    stage->pointerMove(QPointF(80, 80));

    // The panel hears the label's mouseOver because that bubbles. Of the roll-overs it hears its
    // own and not those of the button or the label.
    EXPECT_EQ(log, (Log{"roll from panel", "over from label"}));
}

TEST_F(StageInputTest, DragFollowsThePointerWithinTheBounds)
{
    // button at (10,10) in panel at (100,100).
    panel->setX(100);
    panel->setY(100);
    // The button's origin is at (110, 110) on the stage, so this grabs it 5 to the right and 5
    // below that.
    stage->pointerDown(QPointF(115, 115));
    // The bounds limit the button's position in the panel's coordinates, not the stage's.
    button->startDrag(LockCenter::No, QRectF(0, 0, 50, 50));

    stage->pointerMove(QPointF(140, 130));
    // The pointer is at (40, 30) in the panel; less the grab offset of (5, 5), that gives (35,
    // 25).
    EXPECT_EQ(QPointF(button->x(), button->y()), QPointF(35, 25));
    stage->pointerMove(QPointF(400, 50));
    // Without bounds this would be (295, -55). The axes are clamped separately, to 50 and 0.
    EXPECT_EQ(QPointF(button->x(), button->y()), QPointF(50, 0)) << "clamped";

    button->stopDrag();
    stage->pointerMove(QPointF(120, 120));
    EXPECT_EQ(QPointF(button->x(), button->y()), QPointF(50, 0));

    // Locked to the centre, the label's origin goes straight to the pointer, so where it was
    // grabbed plays no part. No bounds are passed, so nothing is clamped.
    label->startDrag(LockCenter::Yes);
    stage->pointerMove(QPointF(170, 180));
    // The pointer in button space (button now at 50,0 in panel): (20, 80).
    EXPECT_EQ(QPointF(label->x(), label->y()), QPointF(20, 80));
}

TEST_F(StageInputTest, FocusMovesWithEventsNamingTheOther)
{
    Log log;
    for (DisplayObject* node :
         {static_cast<DisplayObject*>(button.get()), static_cast<DisplayObject*>(label.get())}) {
        for (const QString& type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT}) {
            node->on<FocusEvent>(type, [&log, node](FocusEvent& e) {
                if (e.eventPhase() == EventPhase::AtTarget)
                    log.push_back(node->name().toStdString() + ':' + e.type().toStdString() + '(' +
                                  nameOf(e.relatedObject()) + ')');
            });
        }
    }

    stage->setFocus(button.get());
    stage->setFocus(label.get());
    // Setting the same focus again must be silent, hence three entries and not more.
    stage->setFocus(label.get());
    // The old object hears focusOut before the new one hears focusIn, and each event names the
    // other side. It is null where there is none.
    EXPECT_EQ(log, (Log{"button:focusIn(null)", "button:focusOut(label)", "label:focusIn(button)"}));

    log.clear();
    button->removeChild(*label);
    EXPECT_EQ(stage->focus(), nullptr) << "a focused object that leaves the stage loses focus";
    EXPECT_EQ(log, (Log{"label:focusOut(null)"}));

    // The label is still alive through the fixture, but it was removed above, so the request has
    // no effect.
    stage->setFocus(label.get());
    EXPECT_EQ(stage->focus(), nullptr) << "only objects on the stage take focus";
}

TEST_F(StageInputTest, APressFocusesItsTarget)
{
    tap(QPointF(80, 80));
    EXPECT_EQ(stage->focus(), label.get());
    tap(QPointF(20, 20));
    EXPECT_EQ(stage->focus(), button.get());
    tap(QPointF(450, 450));
    // A press on empty space clears the focus; the stage does not become the focus itself.
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(StageInputTest, KeysGoToTheFocusAndTheBackKeyCanBeCancelled)
{
    Log log;
    stage->on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& e) {
        log.push_back(nameOf(e.target()) + ':' + std::to_string(e.keyCode()) + ':' +
                      std::to_string(e.charCode()));
        // Cancels the back key alone, so the result of keyDown can be compared for both answers.
        if (e.keyCode() == Keyboard::BACK)
            e.preventDefault();
    });

    // Nothing has the focus yet, so the stage is the target. Later keys go to the label and reach
    // this listener by bubbling.
    EXPECT_EQ(stage->keyDown(Keyboard::ENTER, 13), DefaultAction::Allowed);
    stage->setFocus(label.get());
    EXPECT_EQ(stage->keyDown('a', 'a'), DefaultAction::Allowed);
    EXPECT_EQ(stage->keyDown(Keyboard::BACK), DefaultAction::Prevented);
    EXPECT_EQ(stage->keyUp(Keyboard::BACK), DefaultAction::Allowed) << "no keyUp listener";

    // The back key was sent without a character code, which arrives as 0.
    EXPECT_EQ(log, (Log{"stage:13:13", "label:97:97", "label:" + std::to_string(Keyboard::BACK) + ":0"}));
}

class StateButtonTest : public DisplayFixture
{
};

TEST_F(StateButtonTest, ShowsTheStateThatMatchesThePointer)
{
    auto button = stage->addChild(make<StateButton>());
    button->setX(100);
    auto up = rect(QStringLiteral("up"), 0, 0, 50, 50);
    auto over = rect(QStringLiteral("over"), 0, 0, 50, 50);
    auto down = rect(QStringLiteral("down"), 0, 0, 50, 50);
    button->setUpState(up);
    button->setOverState(over);
    button->setDownState(down);
    // The same object serves as the up state and the hit area, so the button can be hit at x
    // 100..150 and y 0..50 whichever state is shown. (20, 20) is off it.
    button->setHitTestState(up);
    Log clicks;
    listen(*button, {Event::CLICK}, clicks);

    EXPECT_EQ(button->currentStateObject(), up.get());
    stage->pointerMove(QPointF(120, 20));
    EXPECT_EQ(button->currentStateObject(), over.get());
    stage->pointerDown(QPointF(120, 20));
    EXPECT_EQ(button->currentStateObject(), down.get());
    // Leaving shows the up state, but the press is remembered: coming back gives Down and not
    // Over, and the release there still makes a click.
    stage->pointerMove(QPointF(20, 20));
    EXPECT_EQ(button->state(), ButtonState::Up) << "pressed, then left";
    stage->pointerMove(QPointF(120, 20));
    EXPECT_EQ(button->state(), ButtonState::Down) << "back while still pressed";
    stage->pointerUp(QPointF(120, 20));
    EXPECT_EQ(button->state(), ButtonState::Over);
    EXPECT_EQ(clicks, (Log{button->name().toStdString() + ":click"}));

    // The pointer is still on the button, so this shows that disabling wins over the pointer's
    // state.
    button->setEnabled(false);
    EXPECT_EQ(button->currentStateObject(), up.get());
}

TEST_F(StateButtonTest, ShowsItsUpStateWhereTheSkinDrawsNoOverOrDown)
{
    auto button = stage->addChild(make<StateButton>());
    auto up = rect(QStringLiteral("up"), 0, 0, 50, 50);
    // Over and down are left unset on purpose: the button has to fall back to the up state instead
    // of showing nothing.
    button->setUpState(up);
    button->setHitTestState(up);
    stage->pointerMove(QPointF(20, 20));
    EXPECT_EQ(button->currentStateObject(), up.get()) << "over";
    stage->pointerDown(QPointF(20, 20));
    EXPECT_EQ(button->currentStateObject(), up.get()) << "down";
    stage->pointerUp(QPointF(20, 20));
    EXPECT_EQ(button->currentStateObject(), up.get()) << "lifted, the pointer still on it";
}

TEST_F(StateButtonTest, IsHitOnlyWhereItsHitStateIs)
{
    auto button = stage->addChild(make<StateButton>());
    button->setUpState(rect(QStringLiteral("up"), 0, 0, 100, 100));
    // The point is on the visible up state, but without a hit state the button cannot be hit and
    // the stage is the target.
    EXPECT_EQ(stage->pointerTarget(QPointF(10, 10)), stage) << "no hit state";

    auto hit = rect(QStringLiteral("hit"), 0, 0, 20, 20);
    // Moves the hit area to x 30..50. (40, 10) is then in it, while (10, 10) still lies on the
    // drawn state alone.
    hit->setX(30);
    button->setHitTestState(hit);
    EXPECT_EQ(stage->pointerTarget(QPointF(40, 10)), button);
    EXPECT_EQ(stage->pointerTarget(QPointF(10, 10)), stage);
    EXPECT_EQ(hit->parent(), nullptr) << "states are not children";
    // A state has no parent, yet it knows the stage its button is on.
    EXPECT_EQ(hit->stage(), stage.get());
    EXPECT_EQ(button->getBounds(stage.get()), QRectF(0, 0, 100, 100)) << "the shown state's bounds";
}

} // namespace
