/*
 * Presses and releases a skinned button with a simulated pointer and checks which face it shows,
 * how its label is formatted and when its callbacks run. A press on the button shows the down face
 * and starts waiting for a release anywhere on the stage; that release brings back the normal face
 * and runs the two callbacks in a fixed order. The platform's own click is counted separately,
 * because it follows different rules. The skins come from a small library installed before each
 * test, and the faces and the label are read back from the button's child list.
 */
#include "component/universal/button/BtnAdjustable.h"

#include "_public/_net/SkinLibraries.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using component::BtnAdjustable;
using platform::Event;

namespace {

// Builds one named face, a filled rectangle of 100 by 40; the name is what the button looks its
// faces up by.
QByteArray face(const char* name, const char* color)
{
    return QByteArray("<group name=\"") + name + "\"><shape><rect width=\"100\" height=\"40\" fill=\"" +
           color + "\"/></shape></group>";
}

// Four skins that differ in the faces they lack. The first has all four and is used when no skin
// is named; the next two lack some, to show what happens when a state has no picture; the last has
// no named face at all.
const QByteArray buttonSymbols =
    "<symbol name=\"BtnAdjustable_com\" kind=\"container\">" + face("_btnNormal", "#417A6B") +
    face("_btnOver", "#4E8B7B") + face("_btnDown", "#35665A") + face("_btnDisabled", "#E2DDD3") +
    "</symbol>\n"
    "<symbol name=\"NoOverNoDisabled\" kind=\"container\">" +
    face("_btnNormal", "#417A6B") + face("_btnDown", "#35665A") +
    "</symbol>\n"
    "<symbol name=\"NoDown\" kind=\"container\">" +
    face("_btnNormal", "#417A6B") + face("_btnOver", "#4E8B7B") +
    "</symbol>\n"
    "<symbol name=\"OneFace\" kind=\"container\"><shape><rect width=\"60\" height=\"30\"/></shape></symbol>";

// The button stands at (50, 100) and is 100 by 40, so (60, 110) lies on it and (300, 600) is well
// clear of it.
constexpr double onX = 60;
constexpr double onY = 110;
constexpr double offX = 300;
constexpr double offY = 600;

class BtnAdjustableTest : public HeadlessStageFixture
{
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs against skins
    // that were not installed.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files.install({}, buttonSymbols)); }

    // On the stage at (50, 100), counting its callbacks and platform clicks.
    std::shared_ptr<BtnAdjustable> placed(const QString& skin = {})
    {
        auto button = platform::make<BtnAdjustable>(skin);
        button->setX(50);
        button->setY(100);
        stage().addChild(button);
        // A callback is stored together with its owner, and a click after the owner's destruction
        // skips it. The fixture's owner lives as long as the test.
        button->callClick = {&owner, [this](BtnAdjustable& clicked) {
                                 calls.append(QStringLiteral("callClick"));
                                 clickedButton = &clicked;
                             }};
        button->callClickPure = {&owner, [this] { calls.append(QStringLiteral("callClickPure")); }};
        button->on(Event::CLICK, [this](Event&) { ++platformClicks; });
        return button;
    }

    // The faces shown, by name.
    static QStringList shownFaces(const BtnAdjustable& button)
    {
        QStringList shown;
        // Relies on the skin being the button's first child. Faces the skin lacks are passed over,
        // so an empty list means that no face is visible, whether hidden or absent.
        const auto skin = std::static_pointer_cast<platform::Container>(button.getChildAt(0));
        for (const QString& name : BtnAdjustable::FACE_NAMES) {
            const auto child = skin->getChildByName(name);
            if (child && child->visible())
                shown.append(name);
        }
        return shown;
    }

    static std::shared_ptr<platform::TextField> labelOf(const BtnAdjustable& button)
    {
        // Relies on the label being the topmost child, and gives null if that child is not a text
        // field.
        return std::dynamic_pointer_cast<platform::TextField>(button.getChildAt(button.numChildren() - 1));
    }

    static quint32 labelColor(const BtnAdjustable& button)
    {
        // A format without a colour reads as 0, which none of the tests expects.
        return labelOf(button)->getTextFormat().color.value_or(0);
    }

    void press(double x, double y) { headless().press(x, y); }
    void release(double x, double y) { headless().release(x, y); }

    skintest::SkinLibraries files;
    // The owner of the callbacks the test sets.
    platform::Trackable owner;
    QStringList calls;
    BtnAdjustable* clickedButton = nullptr;
    int platformClicks = 0;
};

const QStringList bothCallbacks = {QStringLiteral("callClick"), QStringLiteral("callClickPure")};

TEST_F(BtnAdjustableTest, ReleaseAfterAPressRunsTheCallbacksWhereverItHappens)
{
    struct Case
    {
        const char* what;
        double releaseX, releaseY;
        // The platform counts a click when press and release fall on the same object, so a release
        // elsewhere gives 0 although the callbacks still run.
        int platformClicks;
    };
    const std::vector<Case> cases = {
        {"on the button", onX, onY, 1},
        {"elsewhere", offX, offY, 0},
    };
    for (const Case& c : cases) {
        // The cases share the fixture's counters, so they are cleared before each one.
        calls.clear();
        platformClicks = 0;
        const auto button = placed();
        button->setLabel(QStringLiteral("确定"));
        press(onX, onY);
        EXPECT_EQ(shownFaces(*button), QStringList{"_btnDown"}) << c.what;
        EXPECT_EQ(labelColor(*button), 0xFFFFCCu) << c.what;
        EXPECT_TRUE(calls.isEmpty()) << c.what;
        // The pointer is moved first, as in a real drag, so the release happens where the pointer
        // already is.
        headless().move(c.releaseX, c.releaseY);
        release(c.releaseX, c.releaseY);
        EXPECT_EQ(shownFaces(*button), QStringList{"_btnNormal"}) << c.what;
        EXPECT_EQ(labelColor(*button), 0xFFFFFFu) << c.what;
        EXPECT_EQ(calls, bothCallbacks) << c.what;
        EXPECT_EQ(clickedButton, button.get()) << c.what;
        EXPECT_EQ(platformClicks, c.platformClicks) << c.what;
        // The release is no longer awaited.
        release(offX, offY);
        // A second release adds nothing: the wait set up by a press ends with the first release.
        EXPECT_EQ(calls, bothCallbacks) << c.what;
        // Taken away so that the next case's button, at the same place, is alone under the
        // pointer.
        stage().removeChild(*button);
    }
}

TEST_F(BtnAdjustableTest, AReleaseWithoutAPressOnTheButtonDoesNothing)
{
    // Uses a skin without an over face, so the pointer resting on the button cannot change the
    // face expected below.
    const auto button = placed(QStringLiteral("NoOverNoDisabled"));
    press(offX, offY);
    release(onX, onY);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(shownFaces(*button), QStringList{"_btnNormal"});
}

TEST_F(BtnAdjustableTest, TheOverFaceShowsOnlyWhenTheSkinHasOne)
{
    const auto withOver = placed();
    headless().move(onX, onY);
    EXPECT_EQ(shownFaces(*withOver), QStringList{"_btnOver"});
    EXPECT_EQ(labelColor(*withOver), 0xFFFFFFu) << "there is no over format";
    headless().move(offX, offY);
    EXPECT_EQ(shownFaces(*withOver), QStringList{"_btnNormal"});
    stage().removeChild(*withOver);

    const auto without = placed(QStringLiteral("NoOverNoDisabled"));
    headless().move(onX, onY);
    // With no over face the normal one must stay, rather than the button going blank.
    EXPECT_EQ(shownFaces(*without), QStringList{"_btnNormal"});
}

TEST_F(BtnAdjustableTest, ADisabledButtonShowsItsDisabledFaceOrNone)
{
    const auto button = placed(QStringLiteral("NoOverNoDisabled"));
    button->setLabel(QStringLiteral("删除"));
    button->setEnabled(false);
    EXPECT_FALSE(button->enabled());
    // Without a disabled face no face is shown, yet the label stays visible.
    EXPECT_TRUE(shownFaces(*button).isEmpty());
    EXPECT_TRUE(labelOf(*button)->visible());
    press(onX, onY);
    release(onX, onY);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(shownFaces(*button).isEmpty());

    // Anybody's press listener counts.
    const auto other = button->on(Event::MOUSE_DOWN, [](Event&) {});
    // enabled() is answered from the presence of a press listener, so a listener added by anyone
    // turns it true, although setEnabled(true) has not been called.
    EXPECT_TRUE(button->enabled());
    // Must restore the face even though enabled() already answers true; returning early on an
    // unchanged state would leave the button blank.
    button->setEnabled(true);
    EXPECT_EQ(shownFaces(*button), QStringList{"_btnNormal"});
    stage().removeChild(*button);

    const auto full = placed();
    full->setEnabled(false);
    EXPECT_EQ(shownFaces(*full), QStringList{"_btnDisabled"});
}

TEST_F(BtnAdjustableTest, AReleaseAwaitedWhenDisabledStillRunsTheCallbacks)
{
    const auto button = placed();
    press(onX, onY);
    // Disabling stops new presses but leaves a release already awaited in place. Leaving the stage
    // is different: it drops the wait, as a later test shows.
    button->setEnabled(false);
    release(offX, offY);
    EXPECT_EQ(calls, bothCallbacks);
}

TEST_F(BtnAdjustableTest, ANewLabelTakesTheNormalFormatWhateverFaceShows)
{
    const auto button = placed();
    press(onX, onY);
    button->setLabel(QStringLiteral("创建"));
    // The label gets the normal white and not the pressed colour 0xFFFFCC, while the down face
    // stays on show.
    EXPECT_EQ(labelColor(*button), 0xFFFFFFu);
    EXPECT_EQ(shownFaces(*button), QStringList{"_btnDown"});
    EXPECT_EQ(button->label(), "创建");
    release(onX, onY);
    stage().removeChild(*button);

    const auto noDown = placed(QStringLiteral("NoDown"));
    press(onX, onY);
    // A skin without a down face shows nothing while pressed; the release brings the normal face
    // back.
    EXPECT_TRUE(shownFaces(*noDown).isEmpty());
    release(onX, onY);
    EXPECT_EQ(shownFaces(*noDown), QStringList{"_btnNormal"});
}

TEST_F(BtnAdjustableTest, WritingTheFormatsShowsTheNormalFace)
{
    const auto button = placed();
    button->setLabel(QStringLiteral("确定"));
    press(onX, onY);
    // Passing no formats while the button is held still resets it to the normal face, and the
    // button still has three formats to hand out afterwards.
    button->setTextFormat(std::nullopt);
    EXPECT_EQ(shownFaces(*button), QStringList{"_btnNormal"});
    EXPECT_EQ(button->textFormat().size(), 3u);
    release(onX, onY);

    BtnAdjustable::TextFormats formats = button->textFormat();
    // The edits are made on a copy and take effect when it is written back. The normal colour then
    // shows at once, the pressed size at the next press.
    formats[BtnAdjustable::Normal]->color = 0x333333;
    formats[BtnAdjustable::Down]->size = 30;
    button->setTextFormat(formats);
    EXPECT_EQ(labelColor(*button), 0x333333u);
    press(onX, onY);
    EXPECT_EQ(labelOf(*button)->getTextFormat().size, 30.0);
    release(onX, onY);
}

// Two centring calls overlap here. The size change at 0 ms is due at 20 ms, the label change at 10
// ms is due at 30 ms. The label is still at 0 at 10 ms, is centred at 20 ms, is moved away by hand
// and centred again at 30 ms. Moved once more, it stays at -1, so nothing repeats.
TEST_F(BtnAdjustableTest, EachSizeOrLabelChangeCentresTheLabel20MsLater)
{
    const auto button = placed();
    const auto label = labelOf(*button);
    const auto centred = [&] {
        // The same sum the button is expected to make with its size of 200 by 90, so exact
        // comparison is possible.
        return label->x() == (200 - label->width()) / 2 && label->y() == (90 - label->height()) / 2;
    };
    button->setSize(200, 90);
    advance(10);
    button->setLabel(QStringLiteral("创建"));
    EXPECT_EQ(label->x(), 0);
    advance(10);
    EXPECT_TRUE(centred()) << label->x() << ", " << label->y();
    EXPECT_GT(label->x(), 0);
    label->setX(-1);
    advance(10);
    EXPECT_TRUE(centred()) << "the label's own call centres again";
    label->setX(-1);
    advance(100);
    EXPECT_EQ(label->x(), -1) << "no call was left";
}

TEST_F(BtnAdjustableTest, CentringDoesNotOutliveTheButton)
{
    platform::TraceCapture traces;
    {
        // The only reference ends with this block, while the centring calls from the label and the
        // size are still pending.
        auto button = platform::make<BtnAdjustable>();
        button->setLabel(QStringLiteral("确定"));
        button->setSize(120, 50);
    }
    // Runs past the 20 ms delay of both calls; a call reaching the destroyed button is expected to
    // show up as a trace line.
    advance(40);
    EXPECT_TRUE(traces.lines().isEmpty()) << traces.lines().join('\n').toStdString();
}

TEST_F(BtnAdjustableTest, AButtonTakenOffTheStageStopsUntilEnabledAgain)
{
    const auto button = placed();
    // Leaving the stage switches off the button's own press handling, and coming back does not
    // switch it on again. The normal face stays, so the button looks usable while it does nothing
    // until it is enabled.
    stage().removeChild(*button);
    stage().addChild(button);
    press(onX, onY);
    EXPECT_EQ(shownFaces(*button), QStringList{"_btnNormal"});
    release(onX, onY);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(platformClicks, 1) << "platform clicks go on";

    button->setEnabled(true);
    press(onX, onY);
    release(onX, onY);
    EXPECT_EQ(calls, bothCallbacks);
}

TEST_F(BtnAdjustableTest, AButtonTakenOffTheStageMidPressRunsNoCallbacks)
{
    struct Case
    {
        const char* what;
        // What happens between removal and release. Neither adding the button again nor enabling
        // it may revive the press that was under way.
        std::function<void(const std::shared_ptr<BtnAdjustable>&)> meanwhile;
    };
    const std::vector<Case> cases = {
        {"left off", [](auto&) {}},
        {"added again", [this](auto& button) { stage().addChild(button); }},
        {"added again and enabled",
         [this](auto& button) {
             stage().addChild(button);
             button->setEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        calls.clear();
        const auto button = placed();
        press(onX, onY);
        stage().removeChild(*button);
        c.meanwhile(button);
        release(onX, onY);
        EXPECT_TRUE(calls.isEmpty()) << c.what;
        // In the first case the button is already off the stage, so removal is done only where it
        // was put back.
        if (button->stage())
            stage().removeChild(*button);
    }
}

TEST_F(BtnAdjustableTest, ASkinWithoutANormalFaceIsTheOneFace)
{
    const auto button = placed(QStringLiteral("OneFace"));
    // With no named faces the whole skin acts as the single face: it is stretched from 60 by 30 to
    // the button's size and stays visible during a press, and the label keeps its normal colour.
    // Clicking works as usual.
    const auto skin = button->getChildAt(0);
    button->setSize(120, 50);
    EXPECT_EQ(skin->width(), 120);
    EXPECT_EQ(skin->height(), 50);
    button->setLabel(QStringLiteral("确定"));
    press(onX, onY);
    EXPECT_TRUE(skin->visible());
    EXPECT_EQ(labelColor(*button), 0xFFFFFFu);
    release(onX, onY);
    EXPECT_EQ(calls, bothCallbacks);
}

TEST_F(BtnAdjustableTest, AMissingSkinSymbolIsAnError)
{
    // Caught by hand because the message is checked too: it must name the symbol that was not
    // found.
    try {
        platform::make<BtnAdjustable>(QStringLiteral("NoSuchButton"));
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), "未找到皮肤文件:NoSuchButton");
    }
}

TEST_F(BtnAdjustableTest, ACallbackMayDropTheButton)
{
    auto button = placed();
    std::weak_ptr<BtnAdjustable> watch = button;
    // Drops both the stage's reference and the test's from inside the callback, removing the child
    // first while the reference to it is still good. The button has to keep itself alive until its
    // handler ends, since the second callback must still run; after that nothing may hold it.
    button->callClick = {&owner, [&](BtnAdjustable& clicked) {
                             stage().removeChild(clicked);
                             button.reset();
                         }};
    press(onX, onY);
    release(offX, offY);
    EXPECT_EQ(calls, QStringList{"callClickPure"});
    EXPECT_TRUE(watch.expired());
}

// The screen that set a callback may have gone while its button lives on.
TEST_F(BtnAdjustableTest, AClickRunsNothingOfAnOwnerThatHasGone)
{
    const auto button = placed();
    auto screen = std::make_unique<platform::Trackable>();
    button->callClick = {screen.get(),
                         [this](BtnAdjustable&) { calls.append(QStringLiteral("gone screen")); }};
    // Destroyed before the click, so callClick must be skipped without being called. The other
    // callback belongs to the fixture's owner, which still lives, and therefore runs, as does the
    // platform's click.
    screen.reset();
    press(onX, onY);
    release(onX, onY);
    EXPECT_EQ(calls, QStringList{"callClickPure"});
    EXPECT_EQ(platformClicks, 1);
}

} // namespace
