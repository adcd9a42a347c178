/*
 * Drives a stage without a window through taps, drags, keys, typed text, frames and screenshots,
 * and checks what listeners, timers and the painted image get. Time is virtual: holding, dragging,
 * advancing and running frames move the clock, and with it timers and frame events, while settling
 * waits for real network replies and leaves the clock alone. The derived fixtures prepare a
 * listening box, a slow loopback server or a focused text field in their constructors, and their
 * connections last as long as the test. The remaining tests use the base fixture's empty stage
 * directly.
 */
#include "platform/core/Clock.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Error.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/io/UrlLoader.h"
#include "platform/text/TextEvent.h"
#include "platform/text/TextField.h"
#include "support/FakeServer.h"
#include "support/HeadlessStageFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace platform;

namespace {

struct Received
{
    QString type;
    QPointF stage;
    // The virtual clock when the listener ran, in milliseconds; the tests use differences between
    // these values.
    double time;
};

// A 100x100 box at (40, 60) whose pointer events are recorded with the clock's time.
class HeadlessInputTest : public HeadlessStageFixture
{
protected:
    HeadlessInputTest()
    {
        box = stage().addChild(make<Container>());
        box->setName(QStringLiteral("box"));
        box->setX(40);
        box->setY(60);
        box->graphics().beginFill(0x417A6B);
        // The drawn rectangle gives the container an area the pointer can hit. On the stage it
        // covers 40 to 140 across and 60 to 160 down.
        box->graphics().drawRect(0, 0, 100, 100);
        // One list takes all four types, so it keeps the order in which the events arrive across
        // types.
        for (const QString& type : {Event::MOUSE_DOWN, Event::MOUSE_MOVE, Event::MOUSE_UP, Event::CLICK}) {
            connections.emplace_back(box->on<MouseEvent>(type, [this](MouseEvent& event) {
                received.push_back({event.type(), event.stagePosition(), Clock::now()});
            }));
        }
    }

    std::vector<QString> types() const
    {
        std::vector<QString> list;
        for (const Received& event : received)
            list.push_back(event.type);
        return list;
    }

    std::shared_ptr<Container> box;
    std::vector<Received> received;
    // Declared after received, so it is destroyed first and no listener is left that could write
    // to a list already gone.
    std::vector<ScopedConnection> connections;
};

TEST_F(HeadlessInputTest, ATapIsAPressAndAReleaseAtOnce)
{
    tap(50, 70);
    EXPECT_EQ(types(), (std::vector<QString>{Event::MOUSE_DOWN, Event::MOUSE_UP, Event::CLICK}));
    // The position recorded is the one on the stage; within the box the same point is (10, 10).
    EXPECT_EQ(received.front().stage, QPointF(50, 70));
    // The clock does not move between press and click, so a timer started by the press can't come
    // due during a tap.
    EXPECT_EQ(received.front().time, received.back().time);
    // Starts the list afresh, so that the tap outside the box can be checked by emptiness.
    received.clear();
    // Off the box: nothing for it.
    tap(300, 500);
    EXPECT_TRUE(received.empty());
}

TEST_F(HeadlessInputTest, ALongPressHoldsOnTheVirtualClockWhileTimersAndFramesRun)
{
    // A long-press detector as the app has them: a timer from the press, cancelled by the release.
    bool held = false;
    // Lives outside both listeners, because the release has to cancel the timer the press started.
    DelayedCall hold;
    ScopedConnection startHold = box->on<MouseEvent>(Event::MOUSE_DOWN, [&](MouseEvent&) {
        held = false;
        hold = callLater(500, [&] { held = true; });
    });
    ScopedConnection endHold = box->on<MouseEvent>(Event::MOUSE_UP, [&](MouseEvent&) { hold.cancel(); });
    int frames = 0;
    ScopedConnection counter = box->on(Event::ENTER_FRAME, [&](Event&) { ++frames; });

    // 400 ms ends before the timer's 500, so the release cancels it; the 600 ms press below passes
    // 500 while still held.
    headless().longPress(50, 70, 400);
    EXPECT_FALSE(held);
    headless().longPress(50, 70, 600);
    EXPECT_TRUE(held);

    ASSERT_GE(received.size(), 3u);
    // Counted from the end, as the first press has left its own events in front: the last three
    // are press, release and click of the second one.
    const Received& down = received[received.size() - 3];
    const Received& up = received[received.size() - 2];
    EXPECT_EQ(up.time - down.time, 600);
    EXPECT_EQ(received.back().type, Event::CLICK);
    // 1000 ms of holding at 60 frames a second.
    EXPECT_EQ(frames, 60);
}

TEST_F(HeadlessInputTest, ASwipeMovesInStepsSpreadOverItsTime)
{
    // Both ends lie within the box, so the box gets every event of the swipe.
    drag(QPointF(50, 70), QPointF(130, 150), 100);
    // One move for each step, plus the press, the release and the click.
    ASSERT_EQ(received.size(), size_t(HeadlessStage::SwipeSteps) + 3);
    EXPECT_EQ(received.front().type, Event::MOUSE_DOWN);
    EXPECT_EQ(received.front().stage, QPointF(50, 70));
    for (int step = 1; step <= HeadlessStage::SwipeSteps; ++step) {
        // The press sits at index 0, so step n is at index n.
        const Received& move = received[size_t(step)];
        EXPECT_EQ(move.type, Event::MOUSE_MOVE);
        // The way is 80 on x and takes 100 ms. With 10 steps that makes 8 units and 10 ms a step,
        // so step 3 is at x 74 after 30 ms.
        EXPECT_DOUBLE_EQ(move.stage.x(), 50 + 8.0 * step);
        EXPECT_DOUBLE_EQ(move.time - received.front().time, 10.0 * step);
    }
    EXPECT_EQ(received[received.size() - 2].type, Event::MOUSE_UP);
    EXPECT_EQ(received[received.size() - 2].stage, QPointF(130, 150));
    // A swipe that starts and ends on the same object still counts as a click.
    EXPECT_EQ(received.back().type, Event::CLICK);
}

TEST_F(HeadlessInputTest, AnErrorThrownByAListenerIsTracedAndInputGoesOn)
{
    TraceCapture trace;
    auto field = stage().addChild(make<TextField>());
    field->setType(TextFieldType::Input);
    // Places the field below the box, which ends at 160, so that it doesn't cover the points
    // tapped here.
    field->setY(300);
    const auto thrower = [](Event&) { throw Error(QStringLiteral("no skin symbol \"TopBarFace\"")); };
    struct Case
    {
        const char* entry;
        // Returns the connection, so that the caller decides how long the throwing listener stays
        // attached.
        std::function<ScopedConnection()> listen;
        std::function<void()> enter;
    };
    // The three ways in for input: pointer, key and input method. Each must catch the error
    // itself, or it would escape through the call into the test.
    const std::vector<Case> cases{
        {"pointer", [&] { return box->on(Event::CLICK, thrower); }, [&] { tap(50, 70); }},
        {"key",
         [&] { return stage().on(KeyboardEvent::KEY_DOWN, thrower); },
         [&] {
             // The back key does not leave when its listener failed.
             EXPECT_EQ(headless().backKey(), DefaultAction::Prevented);
         }},
        {"input method",
         [&] { return field->on(TextEvent::TEXT_INPUT, thrower); },
         [&] {
             stage().setFocus(field.get());
             headless().commit(QStringLiteral("日"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The capture runs through all cases, so the lines already there are skipped when a case
        // is checked.
        const qsizetype tracedBefore = trace.lines().size();
        {
            // The inner block ends the connection with the case. Otherwise the throwing click
            // listener would still be there for the tap at the end.
            const ScopedConnection failing = c.listen();
            c.enter();
        }
        // Exactly one line is expected: the error is neither swallowed nor traced twice.
        EXPECT_EQ(trace.lines().mid(tracedBefore),
                  QStringList{QStringLiteral("Error: no skin symbol \"TopBarFace\"")});
    }
    // The stage goes on: the next tap is a whole click.
    received.clear();
    tap(60, 80);
    EXPECT_EQ(types(), (std::vector<QString>{Event::MOUSE_DOWN, Event::MOUSE_UP, Event::CLICK}));
}

// A reply the loopback server holds back for a while.
class HeadlessSettleTest : public HeadlessStageFixture
{
protected:
    HeadlessSettleTest()
    {
        m_server.on("GET", "/slow.txt", [](const FakeRequest&) { return FakeReply{200, "late"}; });
        // The reply is held back 300 ms of real time, which the virtual clock does not measure.
        // The bound of 50 ms below is chosen to fall short of it.
        m_server.setDelay(300);
    }

    // Leaves m_reply empty while the request is under way; it then becomes the bytes received or
    // "error", so the tests can tell the three outcomes apart.
    void load()
    {
        // The query is there for the pending message, which must name the URL without it.
        m_loader.get(
            m_server.url("slow.txt?user=1"), [this](const QByteArray& bytes) { m_reply = bytes; },
            [this] { m_reply = "error"; });
    }

    FakeServer m_server;
    // Declared after the server and so destroyed before it.
    UrlLoader m_loader;
    std::optional<QByteArray> m_reply;
};

TEST_F(HeadlessSettleTest, SettleLetsRealIoCompleteWhileTheClockStandsStill)
{
    bool timerRan = false;
    // A timer of 0 ms is due at once, so it would run if settling ran timers at all.
    DelayedCall timer = callLater(0, [&] { timerRan = true; });
    const double start = Clock::now();
    load();
    settle();
    EXPECT_EQ(m_reply, QByteArray("late"));
    EXPECT_EQ(Clock::now(), start);
    EXPECT_FALSE(timerRan);
    // The callback refers to a local variable, so it is cancelled while that variable still
    // exists.
    timer.cancel();
    // Nothing under way: at once.
    EXPECT_EQ(headless().settle(0), std::nullopt);
}

TEST_F(HeadlessSettleTest, PastItsBoundSettleNamesWhatIsStillPending)
{
    load();
    // With a bound, running out of time is reported as text instead of waiting on for the reply.
    // The query "user=1" is left out of it.
    EXPECT_EQ(headless().settle(50),
              QStringLiteral("still pending after 50 ms: url load ") + m_server.url("slow.txt"));
    EXPECT_EQ(m_reply, std::nullopt);
}

TEST_F(HeadlessSettleTest, AdvanceWaitsForNothingSoARequestCanTimeOut)
{
    TraceCapture trace;
    // Set before the request starts, and matched exactly by the advance below.
    m_loader.setTimeout(1000);
    load();
    // The clock jumps 1000 ms while hardly any real time passes, so the timeout comes before the
    // server's delayed reply.
    advance(1000);
    EXPECT_EQ(m_reply, QByteArray("error"));
}

TEST_F(HeadlessStageFixture, FramesKeepTheirBeatAcrossAdvances)
{
    int frames = 0;
    ScopedConnection counter = stage().on(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    struct Step
    {
        double advance;
        // The total since the start of the test, not the frames of this step alone.
        int framesAfter;
    };
    // Frames fall every 1000/60 ms, however the time is cut.
    const std::vector<Step> steps = {{10, 0}, {6, 0}, {1, 1}, {16, 1}, {1, 2}, {1000, 62}, {0, 62}};
    const double start = Clock::now();
    double elapsed = 0;
    for (const Step& step : steps) {
        advance(step.advance);
        elapsed += step.advance;
        EXPECT_EQ(frames, step.framesAfter) << "after " << elapsed << " ms";
    }
    // The clock moves by exactly what was asked and is not rounded to whole frames.
    EXPECT_DOUBLE_EQ(Clock::now() - start, elapsed);

    // Manual frames run whether or not a frame is due, each one frame interval on.
    const double before = Clock::now();
    // The local counter hides the fixture's method of the same name, hence the explicit this.
    this->frames(3);
    EXPECT_EQ(frames, 65);
    EXPECT_DOUBLE_EQ(Clock::now() - before, 3 * FramePump::FrameInterval);
}

TEST_F(HeadlessStageFixture, FramesPaintWhatChanged)
{
    auto shape = stage().addChild(make<Shape>());
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0, 0, 10, 10);
    frames(1);
    // Painting clears the dirty mark, so an unchanged stage has nothing left to paint.
    EXPECT_FALSE(stage().subtreeDirty());
    EXPECT_EQ(headless().image().size(), QSize(480, 800));
    EXPECT_EQ(headless().image().pixelColor(5, 5), QColor(Qt::red));

    // A frame's enter-frame changes are painted in the same frame.
    ScopedConnection mover = shape->on(Event::ENTER_FRAME, [&](Event&) { shape->setX(100); });
    frames(1);
    EXPECT_EQ(headless().image().pixelColor(105, 5), QColor(Qt::red));
    // The square's old place is transparent again, so the repaint has to cover where the object
    // was as well as where it is now.
    EXPECT_EQ(headless().image().pixelColor(5, 5).alpha(), 0);
}

TEST_F(HeadlessStageFixture, TheBackKeyTellsWhetherItsDefaultWasPrevented)
{
    // With no listener to prevent it, the default action is allowed.
    EXPECT_EQ(headless().backKey(), DefaultAction::Allowed);
    std::vector<QString> seen;
    ScopedConnection down = stage().on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& event) {
        seen.push_back(event.type());
        // Only the key-down event is prevented. The list below shows that the key-up event follows
        // all the same.
        if (event.keyCode() == Keyboard::BACK)
            event.preventDefault();
    });
    ScopedConnection up = stage().on<KeyboardEvent>(
        KeyboardEvent::KEY_UP, [&](KeyboardEvent& event) { seen.push_back(event.type()); });
    EXPECT_EQ(headless().backKey(), DefaultAction::Prevented);
    EXPECT_EQ(seen, (std::vector<QString>{KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}));
}

// A focused input field.
class HeadlessTypingTest : public HeadlessStageFixture
{
protected:
    HeadlessTypingTest()
    {
        field = stage().addChild(make<TextField>());
        field->setType(TextFieldType::Input);
        field->setWidth(300);
        field->setHeight(40);
        inputs = field->on<TextEvent>(TextEvent::TEXT_INPUT,
                                      [this](TextEvent& event) { typed.push_back(event.text()); });
        // Typed and composed text goes to the object with the focus, so without this line the
        // tests would type into nothing.
        stage().setFocus(field.get());
    }

    std::shared_ptr<TextField> field;
    std::vector<QString> typed;
    // Declared after typed, so the listener is gone before the list it writes to.
    ScopedConnection inputs;
};

TEST_F(HeadlessTypingTest, TypedTextArrivesACharacterAtATime)
{
    // "𠀀" is one character of two code units.
    headless().typeText(QStringLiteral("日记𠀀a"));
    EXPECT_EQ(field->text(), QStringLiteral("日记𠀀a"));
    // Five code units give four events: the surrogate pair stays together, as half of it would not
    // be a valid character.
    EXPECT_EQ(typed, (std::vector<QString>{QStringLiteral("日"), QStringLiteral("记"), QStringLiteral("𠀀"),
                                           QStringLiteral("a")}));
}

TEST_F(HeadlessTypingTest, ACompositionShowsBeforeItIsCommitted)
{
    headless().preedit(QStringLiteral("riji"));
    // A composition under way is kept apart from the field's text and sends no text input event.
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(field->preeditText(), QStringLiteral("riji"));
    EXPECT_TRUE(typed.empty());
    headless().commit(QStringLiteral("日记"));
    EXPECT_EQ(field->text(), QStringLiteral("日记"));
    EXPECT_EQ(field->preeditText(), QString());
    // The committed text arrives as one event with both characters, unlike typeText, which sends
    // them one by one.
    EXPECT_EQ(typed, std::vector<QString>{QStringLiteral("日记")});

    // Without focus, typing goes nowhere.
    stage().setFocus(nullptr);
    headless().typeText(QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("日记"));
}

TEST_F(HeadlessStageFixture, TheDumpShowsPathKindBoundsVisibilityAndText)
{
    auto menu = stage().addChild(make<Container>());
    menu->setName(QStringLiteral("menu"));
    // The fractions here and in the button's width show the rounding in the dump: 10.4 prints as
    // 10 and 100.6 as 101.
    menu->setX(10.4);
    menu->setY(20);
    auto button = menu->addChild(make<Shape>());
    button->setName(QStringLiteral("btn0"));
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 0, 100.6, 30);
    auto hidden = menu->addChild(make<Container>());
    hidden->setName(QStringLiteral("btn1"));
    hidden->setVisible(false);
    auto label = stage().addChild(make<TextField>());
    label->setName(QStringLiteral("title"));
    label->setWidth(200);
    label->setHeight(30);
    label->setY(700);
    // The quotes and the line break must come out escaped, or one object would take up more than
    // one line of the dump.
    label->setText(QStringLiteral("日记 \"一\"\n二"));
    auto password = stage().addChild(make<TextField>());
    password->setName(QStringLiteral("pass"));
    password->setWidth(100);
    password->setHeight(20);
    password->setDisplayAsPassword(true);
    password->setText(QStringLiteral("secret"));

    // Parents come before their children, and siblings in stacking order. The stage's own size
    // spans its content: 200 from the title's width, and 730 from its y of 700 plus 30. A hidden
    // object is listed and marked, and a password prints one star per character, so "secret" shows
    // six.
    EXPECT_EQ(headless().dumpTree(),
              QStringLiteral("stage Stage 0,0 200x730\n"
                             "stage/menu Container 10,20 101x30\n"
                             "stage/menu/btn0 Shape 10,20 101x30\n"
                             "stage/menu/btn1 Container 10,20 0x0 hidden\n"
                             "stage/title TextField 0,700 200x30 \"日记 \\\"一\\\"\\n二\"\n"
                             "stage/pass TextField 0,0 100x20 \"******\"\n"));

    // These paths start below the stage, without the "stage/" that the dump puts in front.
    EXPECT_EQ(headless().findDescendant<Shape>(QStringLiteral("menu/btn0")), button);
    EXPECT_EQ(headless().findDescendant<TextField>(QStringLiteral("title")), label);
    // Wrong kind, missing step, a step through a leaf.
    EXPECT_EQ(headless().findDescendant<TextField>(QStringLiteral("menu/btn0")), nullptr);
    EXPECT_EQ(headless().findDescendant<DisplayObject>(QStringLiteral("menu/nothing")), nullptr);
    EXPECT_EQ(headless().findDescendant<DisplayObject>(QStringLiteral("menu/btn0/x")), nullptr);
}

// Stands for a widget class of the app.
class Badge : public Container
{
};

TEST_F(HeadlessStageFixture, ObjectsWithoutANameDumpAsTheirIndexWhateverWasMadeBefore)
{
    // Builds the same tree whenever it is called and returns the badge, so that the dump can be
    // compared between two runs.
    const auto build = [this] {
        auto menu = stage().addChild(make<Container>());
        menu->setName(QStringLiteral("menu"));
        auto unnamed = menu->addChild(make<Badge>());
        auto renamed = menu->addChild(make<Shape>());
        // An empty name counts as no name, just like the default name the badge keeps: both appear
        // as their index.
        renamed->setName(QString());
        auto shown = stage().addChild(make<TextField>());
        return unnamed;
    };
    const auto badge = build();
    const QString dump = headless().dumpTree();
    EXPECT_EQ(dump, QStringLiteral("stage Stage 0,0 100x100\n"
                                   "stage/menu Container 0,0 0x0\n"
                                   "stage/menu/0 Container 0,0 0x0\n"
                                   "stage/menu/1 Shape 0,0 0x0\n"
                                   "stage/1 TextField 0,0 100x100 \"\"\n"));
    // Section 2 is the third line, the badge's. With classes shown, the C++ class follows the
    // kind; the plain dump gives Container alone.
    EXPECT_EQ(headless().dumpTree(DumpClasses::Shown).section(QLatin1Char('\n'), 2, 2),
              QStringLiteral("stage/menu/0 Container (anonymous namespace)::Badge 0,0 0x0"));
    // The full path and resolve are inverses: both use the "stage/" prefix, and resolve finds
    // nothing without it, while findDescendant goes without.
    EXPECT_EQ(DisplayPath::of(*badge), QStringLiteral("stage/menu/0"));
    EXPECT_EQ(headless().findDescendant<Badge>(QStringLiteral("menu/0")), badge);
    EXPECT_EQ(DisplayPath::resolve(stage(), QStringLiteral("stage/menu/0")), badge);
    EXPECT_EQ(DisplayPath::resolve(stage(), QStringLiteral("menu/0")), nullptr);
    // The menu has two children, so index 2 is one past the end and gives null.
    EXPECT_EQ(DisplayPath::resolve(stage(), QStringLiteral("stage/menu/2")), nullptr);

    // The same tree after other objects were made prints the same.
    stage().removeChildren();
    // Makes objects that are thrown away at once. If default names depend on what was made before,
    // they now differ, and the equal dump shows that none of them gets into it.
    for (int i = 0; i < 5; ++i)
        make<Shape>();
    build();
    EXPECT_EQ(headless().dumpTree(), dump);
}

TEST_F(HeadlessStageFixture, AScreenshotIsAPngOfTheStage)
{
    auto shape = stage().addChild(make<Shape>());
    shape->graphics().beginFill(0x0000FF);
    shape->graphics().drawRect(0, 0, 480, 20);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The subfolder "shots" does not exist in the new temporary folder, so screenshot has to
    // create it.
    const QString path = folder.filePath(QStringLiteral("shots/stage.png"));
    // No frame has run since the shape was drawn, so screenshot must bring the image up to date
    // itself.
    ASSERT_TRUE(headless().screenshot(path));

    // Naming the format makes the load depend on the content being a PNG and not just on the
    // file's extension.
    QImage shot(path, "PNG");
    EXPECT_EQ(shot.size(), QSize(480, 800));
    EXPECT_EQ(shot.pixelColor(240, 10), QColor(Qt::blue));
    // Below the 20-pixel bar nothing is drawn, and the empty stage is saved as transparent.
    EXPECT_EQ(shot.pixelColor(240, 400).alpha(), 0);

    // A bare name is kept with the build.
    ASSERT_TRUE(headless().screenshot(QStringLiteral("headless-stage.png")));
    EXPECT_TRUE(QFileInfo::exists(HeadlessStage::artifactsFolder() + QStringLiteral("/headless-stage.png")));
}

} // namespace
