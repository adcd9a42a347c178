/*
 * Checks the message box: its texts and buttons, its layout, and above all the order in which a
 * showing ends. The tests share the one box that PhAlert::alert() returns, and a further show()
 * reuses it with a new row of buttons. Each showing reports its end once through the Ended
 * function, while the callback hears the chosen record, and both write to one list so that their
 * order can be compared. Box states go to the fixture's separate log, read by taken().
 */
#include "phone/ui/PhAlert.h"

#include "component/universal/button/BtnAdjustable.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/WindowFixture.h"
#include "platform/core/Trace.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"
#include "support/AnswerText.h"
#include "support/ValueBuilders.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using phone::PhAlert;
using phone::ScreenCanvas;
using platform::Value;

namespace {

Value button(const QString& label, const QString& id, const Value& close = {})
{
    Value b = objectOf({{"label", label}, {"id", id}});
    // A button without the key must differ from one whose close is false, so undefined is not
    // stored.
    if (!close.isUndefined())
        b.set(QStringLiteral("close"), close);
    return b;
}

// The message box on the shipped skins, over a home page "H"; the box is watched as "A".
class PhAlertTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        watch(*PhAlert::alert(), QStringLiteral("A"));
        // Empties the log of what the setup caused, so a test's first taken() starts with its own
        // showing.
        taken();
    }

    // Taps the middle of the row's button i, as a user does.
    void tapButton(int i)
    {
        // Looked up at each tap, because a show() replaces the row and an old button would no
        // longer be on the stage.
        const auto b = PhAlert::alert()->btn->getChildByName(QStringLiteral("btn%1").arg(i));
        ASSERT_TRUE(b) << i;
        // Measured in stage coordinates, so the tap follows the button wherever the layout has put
        // it.
        const QRectF box = b->getBounds(&stage());
        tap(box.center().x(), box.center().y());
    }

    void tapCloseButton()
    {
        const QPointF centre = PhAlert::alert()->closeBtn->localToGlobal(QPointF(24, 24));
        tap(centre.x(), centre.y());
    }

    // What each showing's end and the callbacks say, in order.
    PhAlert::Ended ends(const QString& showing)
    {
        // The name is copied into the function, which outlives this call; choosing the button
        // "enter" in showing "a" gives "a: enter".
        return [this, showing](const pub::Answer& answer) { heard << showing + ": " + answerText(answer); };
    }
    PhAlert::CallBack calls(const QString& showing)
    {
        return
            [this, showing](const Value& btn) { heard << showing + " called " + btn.get("id").toString(); };
    }

    QStringList heard;
    // The owner of the callRemove hooks.
    platform::Trackable m_owner;
};

TEST_F(PhAlertTest, ATextAloneShowsTheDefaultTitleAndOneButtonThatClosesTheBox)
{
    // No callback and no buttons are given, and the empty list is what brings in the single
    // default button.
    const auto alert = PhAlert::show(QStringLiteral("文件已损坏"), PhAlert::DEFAULT_TITLE, {}, {}, ends("a"));
    EXPECT_EQ(alert, PhAlert::current());
    EXPECT_EQ(taken(),
              QStringList({"A:effectShow", "history:win_show", "A:effectShowEnd", "history:change"}));
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    EXPECT_EQ(alert->tip(), QStringLiteral("文件已损坏"));
    ASSERT_EQ(alert->buttons().length(), 1);
    EXPECT_EQ(alert->buttons().at(0).get("id"), Value("enter"));
    const auto only = std::dynamic_pointer_cast<component::BtnAdjustable>(alert->btn->getChildByName("btn0"));
    ASSERT_TRUE(only);
    EXPECT_EQ(only->label(), QStringLiteral("确定"));
    EXPECT_EQ(home->currentState(), "effectShowEnd") << "the page stays beneath";

    tapButton(0);
    // The answer is the id of the tapped record, not its label.
    EXPECT_EQ(heard, QStringList{"a: enter"});
    EXPECT_FALSE(alert->isShown());
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_EQ(history().currentPage().get(), static_cast<phone::IScreen*>(home.get()));
    EXPECT_EQ(taken(), QStringList({"A:removeActive", "A:effectRemove", "history:win_hide",
                                    "A:effectRemoveEnd", "history:change"}));
}

// Text 80 px below the top, the row 30 px below the text and 50 px above the bottom edge, 0.8 of the
// box wide; the box centred 50 px above the middle, or at the top when it is too tall.
TEST_F(PhAlertTest, TheBoxIsAsHighAsItsTextAndCentred)
{
    struct Case
    {
        const char* what;
        QString text;
        int resizedRow;
        bool atTop;
    };
    // 60 characters do not fit one line of 400 px, and 900 make the box higher than the screen. A
    // resizedRow of 0 leaves the row at its usual 50.
    const std::vector<Case> cases{
        {"one line", QStringLiteral("是否覆盖？"), 0, false},
        {"wrapped", QString(60, QChar(0x6587)), 0, false},
        {"taller than the screen", QString(900, QChar(0x6587)), 0, true},
        // The owner's hook runs on the new row before the layout.
        {"restyled row", QStringLiteral("是否覆盖？"), 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto alert = PhAlert::alert();
        // The hook reads the case and the box through references to this loop's variables, so it
        // is set anew on each pass.
        alert->callResize = {&m_owner, [&] {
                                 if (c.resizedRow)
                                     alert->btn->setHeight(c.resizedRow);
                             }};
        PhAlert::show(c.text, QStringLiteral("标题"), {},
                      arrayOf({button("覆盖", "enter"), button("取消", "cancel")}));
        const double rowHeight = c.resizedRow ? c.resizedRow : 50;
        const auto& text = *alert->contentText;
        EXPECT_EQ(text.parent(), alert.get()) << "moved onto the box, above the skin";
        EXPECT_EQ(text.y(), 80);
        EXPECT_EQ(text.width(), 460 - 2 * 30) << "the box's width less the skin's margin on either side";
        EXPECT_EQ(alert->width(), 460);
        // The last 80 is the gap of 30 above the row and the 50 below it. With the usual row of 50
        // the box is the text's height plus 210.
        EXPECT_EQ(alert->height(), 80 + text.height() + rowHeight + 80);
        EXPECT_EQ(alert->bg->height(), alert->height());
        EXPECT_EQ(alert->btn->width(), 0.8 * 460);
        EXPECT_EQ(alert->btn->height(), rowHeight);
        // The row is 0.8 * 460 = 368 wide, which leaves 46 on either side.
        EXPECT_EQ(alert->btn->x(), (460 - 368) / 2);
        // Each button takes half of the row, 184, and the pad comes on top, so the second starts
        // at 189.
        EXPECT_EQ(alert->btn->getChildByName("btn0")->width(), 368 / 2);
        EXPECT_EQ(alert->btn->getChildByName("btn1")->x(), 368 / 2 + 5) << "the row's pad between them";
        EXPECT_EQ(alert->btn->y(), alert->height() - rowHeight - 50);
        EXPECT_EQ(alert->btn->y() - (text.y() + text.height()), 30);
        EXPECT_EQ(alert->x(), 10);
        // A box 240 high would stand at (800 - 240) / 2 - 50 = 230.
        EXPECT_EQ(alert->y(), c.atTop ? 0 : (800 - alert->height()) / 2 - 50);
        // The tall text runs past the bottom of the screen, so only the others must lie wholly
        // inside it.
        if (!c.atTop) {
            const QRectF shown = text.getBounds(&stage());
            EXPECT_TRUE(QRectF(0, 0, 480, 800).contains(shown));
        }
        alert->close();
    }
    // The box outlives this test while the hook refers to its locals, so the hook is taken off
    // here.
    PhAlert::alert()->callResize = {};
}

TEST_F(PhAlertTest, ACallbackHearsTheRecordAndOnlyCloseFalseKeepsTheBoxUp)
{
    const auto alert = PhAlert::alert();
    alert->setCallRemove({&m_owner, [this] { heard << "removed"; }});
    // The four buttons cover the values of close: absent, the text "false", the boolean false, and
    // another text. Both forms of false keep the box up.
    PhAlert::show(QStringLiteral("是否覆盖？"), QStringLiteral("SD卡中已存在该文件"), calls("a"),
                  arrayOf({button("覆盖", "enter"), button("稍后", "later", "false"),
                           button("再看", "look", false), button("算了", "cancel", "no")}),
                  ends("a"));
    // Held so that the row after each tap can be compared with it; a rebuilt row would be another
    // object.
    const auto row = alert->btn;
    for (int kept : {1, 2}) {
        tapButton(kept);
        EXPECT_TRUE(alert->isShown()) << kept;
        EXPECT_EQ(alert->btn, row) << "the same row";
        EXPECT_EQ(alert->tip(), QStringLiteral("是否覆盖？"));
    }
    EXPECT_EQ(heard, QStringList({"a called later", "a called look"})) << "a kept box has not ended";
    // The row still records the last tap, even though the box stayed up.
    EXPECT_EQ(row->selectObj, alert->buttons().at(2));

    heard.clear();
    tapButton(3);
    // The showing ends first, then the callback hears the record, and the hook runs last, when the
    // box is removed.
    EXPECT_EQ(heard, QStringList({"a: cancel", "a called cancel", "removed"})) << "any other close closes";
    EXPECT_FALSE(alert->isShown());

    // The hook stays on the box until its owner clears it; the close button calls nothing.
    heard.clear();
    PhAlert::show(QStringLiteral("b"), QStringLiteral("提示"), calls("b"), {}, ends("b"));
    tapCloseButton();
    // There is no "b called" line: the close button ends the showing without a record to hand on.
    EXPECT_EQ(heard, QStringList({"b: closed", "removed"}));
    EXPECT_FALSE(alert->isShown());
    // With the box down there is nothing to choose, and the call says so by returning false.
    EXPECT_FALSE(alert->choose(QStringLiteral("none")));
}

TEST_F(PhAlertTest, AShowWhileUpReplacesTheQuestionAndItsRow)
{
    const auto alert = PhAlert::show(QStringLiteral("a"), QStringLiteral("提示"), calls("a"),
                                     arrayOf({button("是", "enter"), button("否", "cancel")}), ends("a"));
    // Keeps the earlier row alive past the second show, so that its parent can be looked at.
    const auto first = alert->btn;
    taken();
    PhAlert::show(QStringLiteral("b"), QStringLiteral("另一个"), calls("b"),
                  arrayOf({button("一", "one"), button("二", "two"), button("三", "three")}), ends("b"));
    // The first showing is told of its end although no button was tapped.
    EXPECT_EQ(heard, QStringList{"a: replaced"});
    EXPECT_EQ(taken(), QStringList({"A:intoActive", "history:change", "A:effectShow", "history:win_show",
                                    "A:effectShowEnd"}));
    EXPECT_EQ(first->parent(), nullptr) << "the earlier row is taken off";
    EXPECT_EQ(alert->btn->numChildren(), 3);
    // 368 / 3 is 122.67, cut to 122.
    EXPECT_EQ(alert->btn->getChildByName("btn0")->width(), int(368 / 3));
    EXPECT_EQ(alert->title(), QStringLiteral("另一个"));
    EXPECT_EQ(alert->tip(), QStringLiteral("b"));
    // The two entries are the home page and the box; showing the box again moves it and adds no
    // third.
    EXPECT_EQ(history().cacheList().size(), 2u) << "in the history once";

    heard.clear();
    tapButton(1);
    EXPECT_EQ(heard, QStringList({"b: two", "b called two"})) << "the earlier callback is never called";
}

// The callback runs while the box is still the current screen; what it shows stays.
TEST_F(PhAlertTest, WhatTheCallbackShowsBeforeTheBoxClosesStays)
{
    struct Case
    {
        const char* what;
        std::function<void()> inCallback;
        QString current;
        QString tip;
    };
    // Declared outside the cases because the callback makes the page and the checks after the tap
    // still need it.
    std::shared_ptr<ScreenCanvas> page;
    // An empty tip means that the box is expected to be down afterwards.
    const std::vector<Case> cases{
        {"a page",
         [&] {
             page = platform::make<ScreenCanvas>();
             fill(*page, 480, 800);
             page->setCaption(QStringLiteral("P"));
             page->addToStage();
         },
         QStringLiteral("P"), QString()},
        {"the box again", [] { PhAlert::show(QStringLiteral("second")); }, QStringLiteral("A"),
         QStringLiteral("second")},
        // As the note editor's delete question does; the box's own closing goes no further.
        {"home", [] { history().toHome(); }, QStringLiteral("H"), QString()},
    };
    // The captions are what the checks use to tell which screen is current.
    home->setCaption(QStringLiteral("H"));
    PhAlert::alert()->setCaption(QStringLiteral("A"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made afresh for each case, so a traced message is charged to the case that caused it.
        platform::TraceCapture traces;
        heard.clear();
        PhAlert::show(
            QStringLiteral("first"), QStringLiteral("提示"), [&](const Value&) { c.inCallback(); }, {},
            ends("first"));
        // One tap runs the callback and then the box's closing, which must not undo what the
        // callback has shown.
        tapButton(0);
        advance(500);
        // Only the first showing is given an Ended function, so a second one adds nothing here.
        EXPECT_EQ(heard, QStringList{"first: enter"});
        EXPECT_EQ(history().currentPage()->caption(), c.current);
        EXPECT_EQ(PhAlert::alert()->isShown(), !c.tip.isEmpty());
        // A closed box keeps its last text, so "first" is still there unless the callback showed
        // another.
        EXPECT_EQ(PhAlert::alert()->tip(), c.tip.isEmpty() ? QStringLiteral("first") : c.tip);
        EXPECT_TRUE(traces.lines().isEmpty()) << traces.lines().join('\n').toStdString();
        if (page) {
            EXPECT_EQ(page->parent(), layer.get());
            EXPECT_TRUE(page->visible());
            EXPECT_EQ(page->currentState(), "effectShowEnd");
        }
        if (PhAlert::alert()->isShown())
            PhAlert::alert()->close();
        // Back to the home page before the next case, with time for the effects to finish.
        history().toHome();
        advance(500);
        // Emptied so that the page checks are skipped in the cases that make no page.
        page.reset();
    }
}

TEST_F(PhAlertTest, Screenshot)
{
    writeOnHome();
    const auto alert =
        PhAlert::show(QStringLiteral("确定要删除这条记事吗？删除后无法恢复。"), QStringLiteral("删除提示"),
                      {}, arrayOf({button("删除", "enter"), button("取消", "cancel")}));
    advance(100); // the buttons centre their captions 20 ms after their size is set
    ASSERT_TRUE(headless().screenshot(QStringLiteral("phalert.png")));
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("phalert.png")));
    ASSERT_EQ(shot.size(), QSize(480, 800));
    // The shim darkens the paper; the box between the text and the row is white.
    EXPECT_LT(qRed(shot.pixel(4, 4)), 0xF7 * 0.6);
    // 10 px into the 30 px gap between the text and the row, where neither is drawn; 240 is the
    // middle of the screen and of the box.
    const double belowText = alert->y() + alert->contentText->y() + alert->contentText->height() + 10;
    EXPECT_EQ(shot.pixel(240, int(belowText)), qRgb(0xFF, 0xFF, 0xFF));
    alert->close();
}

} // namespace
