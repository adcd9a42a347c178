#include "phone/ui/PhColorPicker.h"

#include "_public/_net/SkinLibraries.h"
#include "component/universal/button/AppButtonSkin.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhInputText.h"
#include "platform/core/Make.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using phone::PhColorPicker;
using platform::Event;

namespace {

class PhColorPickerTest : public HeadlessStageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(files.install({}, APP_BUTTON_SKIN));
        phone::PhoneInfo::resetForTests();
    }
    void TearDown() override { phone::PhoneInfo::resetForTests(); }

    // Shown, on the stage at (0, 0) so that its buttons can be tapped; counts its events.
    std::shared_ptr<PhColorPicker> shown()
    {
        auto picker = platform::make<PhColorPicker>();
        picker->addToStage();
        stage().addChild(picker);
        picker->callRemove = {&owner, [this] { calls.append(QStringLiteral("callRemove")); }};
        listening.push_back(picker->on(PhColorPicker::SELECT, [this, raw = picker.get()](Event&) {
            calls.append(raw->isShown() ? QStringLiteral("select while shown") : QStringLiteral("select"));
        }));
        return picker;
    }

    skintest::SkinLibraries files;
    platform::Trackable owner;
    QStringList calls;
    std::vector<platform::ScopedConnection> listening;
};

TEST_F(PhColorPickerTest, ItsPartsExistOnceShownAndItsSizeFollowsTheScreen)
{
    phone::PhoneInfo::getInstance().scrWidth = 480;
    phone::PhoneInfo::getInstance().scrHeight = 800;
    const auto picker = platform::make<PhColorPicker>();
    EXPECT_EQ(picker->width(), 460);
    EXPECT_EQ(picker->height(), 640);
    EXPECT_FALSE(picker->textShow);
    EXPECT_FALSE(picker->btn);
    EXPECT_EQ(picker->color(), 0u);

    picker->addToStage();
    EXPECT_TRUE(picker->isShown());
    ASSERT_TRUE(picker->textShow);
    ASSERT_TRUE(picker->btn);
    EXPECT_EQ(picker->textShow->textField().type(), platform::TextFieldType::Input);
    QStringList labels;
    for (const char* name : {"btn0", "btn1", "btn2"}) {
        const auto button = std::dynamic_pointer_cast<component::BtnAdjustable>(
            picker->btn->getChildByName(QString::fromUtf8(name)));
        if (button)
            labels.append(button->label());
    }
    EXPECT_EQ(labels, (QStringList{"确定", "取消"}));
}

TEST_F(PhColorPickerTest, TheColourTextShowsTheMarkOnceAndGivesTheColour)
{
    struct Case
    {
        const char* text;
        const char* shown;
        quint32 color;
    };
    const std::vector<Case> cases{
        {"#1a2b3c", "#1a2b3c", 0x1a2b3c},
        {"1a2b3c", "#1a2b3c", 0x1a2b3c},
        {"ff", "#ff", 0xff},
        {"#FFFFFF", "#FFFFFF", 0xffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto picker = platform::make<PhColorPicker>();
        picker->addToStage();
        picker->setColorStr(QString::fromUtf8(c.text));
        EXPECT_EQ(picker->textShow->textField().text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(picker->color(), c.color);
    }
}

TEST_F(PhColorPickerTest, OkSelectsBeforeClosingAndCancelOnlyCloses)
{
    struct Case
    {
        const char* what;
        double tapX;
        QStringList calls;
    };
    // The row's buttons stand 200 wide at x 0 and 205, 50 high.
    const std::vector<Case> cases{
        {"ok", 100, {"select while shown", "callRemove"}},
        {"cancel", 300, {"callRemove"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        const auto picker = shown();
        picker->setColorStr(QStringLiteral("417a6b"));
        tap(c.tapX, 25);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(picker->isShown());
        EXPECT_EQ(picker->color(), 0x417a6bu);
        stage().removeChild(*picker);
    }
}

// Whoever opened the picker may have gone before the user closes it.
TEST_F(PhColorPickerTest, ClosedAfterItsOpenerHasGoneCallsNothing)
{
    const auto picker = shown();
    auto opener = std::make_unique<platform::Trackable>();
    picker->callRemove = {opener.get(), [this] { calls.append(QStringLiteral("opener")); }};
    opener.reset();
    tap(300, 25);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(picker->isShown());
    stage().removeChild(*picker);
}

} // namespace
