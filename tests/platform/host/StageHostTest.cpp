/*
 * Drives a real StageHost widget with hand-made Qt events and checks what arrives on the stage
 * behind it: pointer and key events, text edits, frames and pixels. The fixtures switch the
 * process-wide clock to virtual time before they build the stage and the host, so frames come only
 * when a test advances the clock. Events go through QApplication::sendEvent, which delivers before
 * it returns, so results can be checked on the very next line. The second fixture adds a focused
 * input field to the same setup for the keyboard and input method tests.
 */
#include "platform/host/StageHost.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/host/FramePump.h"
#include "platform/text/TextField.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Values copied out of a MouseEvent while it is being dispatched, so that the checks can run after
// the event object is gone.
struct Received
{
    QString type;
    QPointF stage;
    QPointF local;
};

// A shown 480x800 host on the virtual clock, with a 100x100 box at (40, 60).
class StageHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock mode is static and outlives the test, so the earlier mode is kept here for
        // TearDown to put back.
        m_clockWasVirtual = Clock::isVirtual();
        Clock::useVirtual();
        stage = make<Stage>();
        box = stage->addChild(make<Container>());
        box->setName(QStringLiteral("box"));
        box->setX(40);
        box->setY(60);
        // The filled square covers stage points from (40, 60) to (140, 160). The tests rely on
        // that: (50, 70) hits it, (300, 300) and (20, 20) miss it.
        box->graphics().beginFill(0xFF0000);
        box->graphics().drawRect(0, 0, 100, 100);
        host = std::make_unique<StageHost>(stage);
        host->resize(480, 800);
        host->show();
    }
    void TearDown() override
    {
        // The host goes first because it was built on the stage. The real clock comes back last,
        // once the fixture has let go of everything that ran on virtual time.
        host.reset();
        box.reset();
        stage.reset();
        if (!m_clockWasVirtual)
            Clock::useReal();
    }

    // Records one event type on the box. Calls for several types share one list, so the order of
    // entries is the order of dispatch across all of them.
    void listen(const QString& type)
    {
        // The connection is kept in the fixture because a scoped one would end together with this
        // call.
        connections.emplace_back(box->on<MouseEvent>(type, [this](MouseEvent& event) {
            received.push_back({event.type(), event.stagePosition(), event.localPosition()});
        }));
    }

    void mouse(QEvent::Type type, const QPointF& at,
               const QPointingDevice* device = QPointingDevice::primaryPointingDevice())
    {
        // Qt reports the buttons held after the event: the left one for a press, none for a
        // release. The button that changed is passed separately and is the left one in both cases.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, host->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier, device);
        QApplication::sendEvent(host.get(), &event);
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Container> box;
    std::unique_ptr<StageHost> host;
    std::vector<Received> received;
    std::vector<ScopedConnection> connections;

private:
    bool m_clockWasVirtual = false;
};

TEST_F(StageHostTest, TheWidgetSizesTheStage)
{
    EXPECT_EQ(stage->stageWidth(), 480);
    EXPECT_EQ(stage->stageHeight(), 800);
    // A visible widget gets its resize event inside this call, so the stage can be asked without a
    // turn of the event loop.
    host->resize(320, 480);
    EXPECT_EQ(stage->stageWidth(), 320);
    EXPECT_EQ(stage->stageHeight(), 480);
}

TEST_F(StageHostTest, MouseButtonsBecomePointerEventsWithStageAndLocalPositions)
{
    for (const QString& type : {Event::MOUSE_DOWN, Event::MOUSE_UP, Event::CLICK})
        listen(type);
    // Local positions are stage positions less the box's offset: (50, 70) gives (10, 10), and the
    // release at (55, 75) gives (15, 15). The five pixels between them must not cost the click.
    mouse(QEvent::MouseButtonPress, QPointF(50, 70));
    mouse(QEvent::MouseButtonRelease, QPointF(55, 75));

    // Stops the test on a wrong count, since the indexing below would run past the end.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].type, Event::MOUSE_DOWN);
    EXPECT_EQ(received[0].stage, QPointF(50, 70));
    EXPECT_EQ(received[0].local, QPointF(10, 10));
    EXPECT_EQ(received[1].type, Event::MOUSE_UP);
    EXPECT_EQ(received[1].local, QPointF(15, 15));
    EXPECT_EQ(received[2].type, Event::CLICK);
}

TEST_F(StageHostTest, AnErrorThrownByAClickListenerIsTracedAndTheWindowGoesOn)
{
    TraceCapture trace;
    // The throw happens inside Qt's event delivery, which does not support exceptions passing
    // through it, so the host side has to catch the error and turn it into a trace line.
    ScopedConnection failing =
        box->on(Event::CLICK, [](Event&) { throw Error(QStringLiteral("no skin symbol \"TopBarFace\"")); });
    mouse(QEvent::MouseButtonPress, QPointF(50, 70));
    mouse(QEvent::MouseButtonRelease, QPointF(50, 70));
    EXPECT_EQ(trace.lines(), QStringList{QStringLiteral("Error: no skin symbol \"TopBarFace\"")});

    // With the throwing listener gone, a second full click must arrive exactly once. This shows
    // that the error left no half-finished press behind.
    failing.disconnect();
    listen(Event::CLICK);
    mouse(QEvent::MouseButtonPress, QPointF(50, 70));
    mouse(QEvent::MouseButtonRelease, QPointF(50, 70));
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(StageHostTest, ATouchIsOnePointerAndItsMouseEchoIsIgnored)
{
    for (const QString& type : {Event::MOUSE_DOWN, Event::MOUSE_MOVE, Event::MOUSE_UP, Event::CLICK})
        listen(type);
    // The device reports up to 10 points and has no buttons. The mouse echo further down is sent
    // with this same device, as Qt does for mouse events it makes from touches.
    const QPointingDevice screen(QStringLiteral("test screen"), 1000, QInputDevice::DeviceType::TouchScreen,
                                 QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10,
                                 0);
    struct Finger
    {
        int id;
        QEventPoint::State state;
        QPointF at;
    };
    // Each touch event carries every finger on the screen, as the platform sends them.
    const auto touch = [&](QEvent::Type type, const std::vector<Finger>& fingers) {
        QList<QEventPoint> points;
        for (const Finger& finger : fingers)
            points.append(QEventPoint(finger.id, finger.state, finger.at, host->mapToGlobal(finger.at)));
        QTouchEvent event(type, &screen, Qt::NoModifier, points);
        QApplication::sendEvent(host.get(), &event);
    };
    // Finger 1 lands in the box and owns the pointer until it lifts. Its events alone should
    // account for everything the box receives.
    touch(QEvent::TouchBegin, {{1, QEventPoint::Pressed, {50, 70}}});
    // A second finger neither presses nor moves the pointer.
    touch(QEvent::TouchUpdate,
          {{1, QEventPoint::Stationary, {50, 70}}, {2, QEventPoint::Pressed, {300, 300}}});
    // Both fingers move in this one event, but only finger 1 may cause a MOUSE_MOVE. Its new place
    // (60, 80) is (20, 20) in the box.
    touch(QEvent::TouchUpdate, {{1, QEventPoint::Updated, {60, 80}}, {2, QEventPoint::Updated, {310, 300}}});
    touch(QEvent::TouchUpdate,
          {{1, QEventPoint::Stationary, {60, 80}}, {2, QEventPoint::Released, {310, 300}}});
    // What Qt would make of the touch for widgets that ignore touches.
    mouse(QEvent::MouseButtonPress, QPointF(60, 80), &screen);
    // The echo comes while finger 1 is still down. If it were handled, the list would hold a
    // second MOUSE_DOWN and an early MOUSE_UP.
    mouse(QEvent::MouseButtonRelease, QPointF(60, 80), &screen);
    touch(QEvent::TouchEnd, {{1, QEventPoint::Released, {60, 80}}});

    std::vector<QString> types;
    for (const Received& event : received)
        types.push_back(event.type);
    // Comparing the whole list catches extra events as well as missing ones, and fixes the order:
    // the click follows the release.
    EXPECT_EQ(types,
              (std::vector<QString>{Event::MOUSE_DOWN, Event::MOUSE_MOVE, Event::MOUSE_UP, Event::CLICK}));
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[1].local, QPointF(20, 20));
}

TEST_F(StageHostTest, EscapeAndTheHardwareBackKeyAreTheCancelableBackKey)
{
    for (const int qtKey : {int(Qt::Key_Escape), int(Qt::Key_Back)}) {
        std::vector<quint32> codes;
        bool cancelable = false;
        // Declared after the two locals it writes to, so it is destroyed before them. It also ends
        // with each pass, so the Escape listener is gone when the Back key is sent.
        ScopedConnection listener =
            stage->on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& event) {
                codes.push_back(event.keyCode());
                cancelable = event.cancelable();
                event.preventDefault();
            });
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(host.get(), &press);
        // Comparing the list and not just the last code also proves that one press gives one
        // KEY_DOWN.
        EXPECT_EQ(codes, std::vector<quint32>{Keyboard::BACK}) << "Qt key 0x" << std::hex << qtKey;
        EXPECT_TRUE(cancelable);
        // A key event starts out accepted, so this check fails if the host ignores the key, even
        // though the listener prevented its default action.
        EXPECT_TRUE(press.isAccepted());
    }
}

TEST_F(StageHostTest, FramesRunOnlyWhileTheStageNeedsThem)
{
    // The first frames paint the new stage, then the loop goes quiet.
    Clock::advance(100);
    EXPECT_FALSE(host->framesRunning());
    Clock::advance(1000);
    EXPECT_FALSE(host->framesRunning());

    int frames = 0;
    // Listening for ENTER_FRAME is enough to start the loop, before any time has passed; the check
    // on the next line depends on that.
    Connection counter = box->on(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    EXPECT_TRUE(host->framesRunning());
    Clock::advance(1000);
    // Sums of 1000/60 are not exact: the sixtieth frame may fall a hair past the second.
    EXPECT_NEAR(frames, 60, 1);

    counter.disconnect();
    // The loop is given one more interval after the last listener leaves, and only then is it
    // expected to have stopped.
    Clock::advance(FramePump::FrameInterval);
    EXPECT_FALSE(host->framesRunning());
    const int framesWhenIdle = frames;
    Clock::advance(1000);
    EXPECT_EQ(frames, framesWhenIdle);

    // A change wakes the loop for one frame that paints it.
    box->setX(200);
    EXPECT_TRUE(host->framesRunning());
    Clock::advance(FramePump::FrameInterval);
    EXPECT_FALSE(host->framesRunning());
    // A clean subtree shows that the single frame really painted the change and did not merely
    // run.
    EXPECT_FALSE(stage->subtreeDirty());
}

TEST_F(StageHostTest, TheWindowShowsTheStageImage)
{
    // Lets the pending frames paint before the window is grabbed. The red sample (90, 110) is the
    // middle of the box, 50 pixels in from its corner each way.
    Clock::advance(100);
    const QImage shown = host->grab().toImage();
    EXPECT_EQ(shown.pixelColor(90, 110), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::white));
}

// An input field at (0, 300), focused from code.
class StageHostEditingTest : public StageHostTest
{
protected:
    void SetUp() override
    {
        // The base fixture must run first, since it creates the stage that the field is added to.
        StageHostTest::SetUp();
        field = stage->addChild(make<TextField>());
        field->setType(TextFieldType::Input);
        field->setY(300);
        field->setWidth(200);
        field->setHeight(40);
        // Focus is set on the stage, not on the widget. The tests send keys and input method
        // events to the host, which has to pass them on to this field.
        stage->setFocus(field.get());
    }
    void TearDown() override
    {
        field.reset();
        StageHostTest::TearDown();
    }

    // Sends a whole keystroke. The text is what the key would type, and it travels apart from the
    // key code.
    void key(int qtKey, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(host.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(host.get(), &release);
    }
    // The preedit is text still being composed, and the commit is final text. Passing one of them
    // empty gives a pure composing step or a pure commit.
    void inputMethod(const QString& preedit, const QString& commit)
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(host.get(), &event);
    }

    std::shared_ptr<TextField> field;
};

TEST_F(StageHostEditingTest, KeysEditTheFocusedFieldUnlessAListenerPreventsThem)
{
    key(Qt::Key_A, QStringLiteral("a"));
    key(Qt::Key_B, QStringLiteral("b"));
    // Backspace carries a control character as its text. The field must delete the "b" and not
    // insert that character, which leaves "a".
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(field->text(), QStringLiteral("a"));

    // Prevention on KEY_DOWN must also stop the typing, although the Qt event still carries the
    // text "c".
    ScopedConnection veto = stage->on<KeyboardEvent>(KeyboardEvent::KEY_DOWN,
                                                     [](KeyboardEvent& event) { event.preventDefault(); });
    key(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(StageHostEditingTest, TheInputMethodComposesInTheFocusedField)
{
    inputMethod(QStringLiteral("ni"), QString());
    EXPECT_EQ(field->preeditText(), QStringLiteral("ni"));
    EXPECT_EQ(field->text(), QString());
    // The commit replaces the composition: the preedit is emptied and only the final character
    // enters the text, with no trace of "ni".
    inputMethod(QString(), QStringLiteral("你"));
    EXPECT_EQ(field->preeditText(), QString());
    EXPECT_EQ(field->text(), QStringLiteral("你"));
}

TEST_F(StageHostEditingTest, InputMethodQueriesAnswerForTheFocusedInputField)
{
    EXPECT_TRUE(host->inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_TRUE(host->testAttribute(Qt::WA_InputMethodEnabled));
    // The candidate window goes under the caret, in the window's pixels.
    const QRectF cursor = host->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    EXPECT_TRUE(QRectF(0, 300, 200, 40).contains(cursor.center())) << cursor.x() << "," << cursor.y();

    // Dropping the focus must switch off both the query answer and the widget attribute, since Qt
    // uses the two separately.
    stage->setFocus(nullptr);
    EXPECT_FALSE(host->inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_FALSE(host->testAttribute(Qt::WA_InputMethodEnabled));
    // A commit that still arrives without a focused field has no target, so the text stays empty.
    inputMethod(QString(), QStringLiteral("你"));
    EXPECT_EQ(field->text(), QString());
}

} // namespace
