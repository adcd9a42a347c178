#include "phone/ui/PhAlert.h"

#include "platform/core/Trace.h"
#include "support/AnswerText.h"
#include "support/AppReset.h"
#include "support/QtPrinters.h"
#include "support/ValueBuilders.h"

#include <gtest/gtest.h>

using phone::PhAlert;
using platform::Value;

namespace {

Value button(const QString& label, const QString& id, const QString& close = {})
{
    Value b = Value::object();
    b.set(QStringLiteral("label"), label);
    b.set(QStringLiteral("id"), id);
    if (!close.isEmpty())
        b.set(QStringLiteral("close"), close);
    return b;
}

class PhAlertTest : public ::testing::Test
{
protected:
    void SetUp() override { resetApp(); }
    void TearDown() override { resetApp(); }
};

TEST_F(PhAlertTest, OneSharedAlertWithADefaultButtonIsTraced)
{
    platform::TraceCapture capture;
    EXPECT_EQ(PhAlert::current(), nullptr);
    const auto alert = PhAlert::show(QStringLiteral("文件已损坏"));
    EXPECT_EQ(PhAlert::current(), alert);
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    ASSERT_EQ(alert->buttons().length(), 1);
    EXPECT_EQ(alert->buttons().at(0).get("label"), Value("确定"));
    EXPECT_EQ(alert->buttons().at(0).get("id"), Value("enter"));
    EXPECT_EQ(capture.lines(), QStringList({"alert: 提示: 文件已损坏"}));

    EXPECT_EQ(PhAlert::show(QStringLiteral("again"), QStringLiteral("t")), alert);
    EXPECT_EQ(alert->tip(), QStringLiteral("again"));
}

TEST_F(PhAlertTest, AChoiceCallsBackThenClosesUnlessTheButtonSaysNot)
{
    QStringList heard;
    const platform::Trackable owner;
    const auto alert = PhAlert::show(
        QStringLiteral("是否覆盖？"), QStringLiteral("SD卡中已存在该文件"),
        [&](const Value& btn) { heard << btn.get("id").toString(); },
        arrayOf({button("覆盖", "enter"), button("稍后", "later", "false")}));
    alert->callRemove = {&owner, [&] { heard << "removed"; }};

    EXPECT_FALSE(alert->choose(QStringLiteral("none")));
    EXPECT_TRUE(alert->choose(QStringLiteral("later")));
    EXPECT_TRUE(alert->isShown());
    EXPECT_TRUE(alert->choose(QStringLiteral("enter")));
    EXPECT_FALSE(alert->isShown());
    EXPECT_EQ(heard, QStringList({"later", "enter", "removed"}));

    // Removal of an alert already gone does nothing.
    alert->remove();
    EXPECT_EQ(heard.size(), 3);
}

TEST_F(PhAlertTest, AnAlertShownFromAChoiceStays)
{
    const auto alert = PhAlert::show(QStringLiteral("first"), QStringLiteral("提示"),
                                     [](const Value&) { PhAlert::show(QStringLiteral("second")); });
    alert->choose(QStringLiteral("enter"));
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->tip(), QStringLiteral("second"));
}

// How each showing's end was heard, in order: "<showing>: <button id>", "closed" or "replaced".
class AlertEnds
{
public:
    PhAlert::Ended of(const QString& showing)
    {
        return [this, showing](const pub::Answer& answer) {
            heard << showing + QStringLiteral(": ") + answerText(answer);
        };
    }

    QStringList heard;
};

TEST_F(PhAlertTest, EachShowingEndsOnceWithTheChoiceTheCloseOrTheNextShowing)
{
    AlertEnds ends;
    const Value buttons = arrayOf({button("是", "enter"), button("否", "cancel")});
    const auto alert = PhAlert::show(QStringLiteral("a"), QString(), {}, buttons, ends.of("a"));
    const platform::Trackable owner;
    alert->callRemove = {&owner, [&] { ends.heard << "removed"; }};
    alert->choose(QStringLiteral("cancel"));
    EXPECT_EQ(ends.heard, (QStringList{"a: cancel", "removed"}));

    ends.heard.clear();
    PhAlert::show(QStringLiteral("b"), QString(), {}, buttons, ends.of("b"));
    alert->remove();
    alert->remove();
    EXPECT_EQ(ends.heard, (QStringList{"b: closed", "removed"}));

    // A later question takes the place of the one on show: the earlier asker hears it then, and
    // nothing of the later one's end.
    ends.heard.clear();
    alert->callRemove = {};
    PhAlert::show(QStringLiteral("c"), QString(), {}, buttons, ends.of("c"));
    PhAlert::show(QStringLiteral("d"), QString(), {}, buttons, ends.of("d"));
    EXPECT_EQ(ends.heard, QStringList{"c: replaced"});
    alert->remove();
    EXPECT_EQ(ends.heard, (QStringList{"c: replaced", "d: closed"}));
}

TEST_F(PhAlertTest, AButtonThatKeepsTheAlertUpEndsNothing)
{
    AlertEnds ends;
    const auto alert =
        PhAlert::show(QStringLiteral("a"), QString(), {},
                      arrayOf({button("稍后", "later", "false"), button("好", "enter")}), ends.of("a"));
    alert->choose(QStringLiteral("later"));
    EXPECT_TRUE(ends.heard.isEmpty());
    alert->choose(QStringLiteral("enter"));
    EXPECT_EQ(ends.heard, QStringList{"a: enter"});
}

} // namespace
