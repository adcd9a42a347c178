/*
 * Drives a colour picker on a headless stage with real presses and compares its colour, its hex
 * text and the order of its callbacks. The fixture puts a home page up first, and shown() lays a
 * picker over it that writes its events into one shared list, so a test reads the order of calls
 * as plain strings. Colour enters by three ways, as text, as a number or by a press on the box of
 * hues, and the tests tell apart which of them also change the text. Positions are stage
 * coordinates, so they hold only for this stage size and layout.
 */
#include "phone/ui/PhColorPicker.h"

#include "component/universal/button/BtnAdjustable.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/screen/ScreenFixture.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhInputText.h"
#include "_public/_net/ShippedSkins.h"
#include "platform/core/Make.h"
#include "support/QtPrinters.h"
#include "ui/controls/VlTextInput.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using phone::PhColorPicker;
using platform::Event;

namespace {

// A picker on the shipped skins over a home page, 460 × 640 at (10, 80): its box of hues 420 × 430
// at (30, 160) on the stage, its buttons 200 × 50 at (40, 660) and (245, 660).
class PhColorPickerTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure inside load() only leaves load() itself; this wrapper also ends SetUp(),
        // so no page is built without skins.
        ASSERT_NO_FATAL_FAILURE(skins.load());
        home = platform::make<phone::ScreenCanvas>(QString(), nullptr, true);
        fill(*home, 480, 800, 0xF7F5F0);
        home->addToStage();
        advance(500);
    }

    // Shown; logs its "select", its "close" and its final removal.
    std::shared_ptr<PhColorPicker> shown()
    {
        auto picker = platform::make<PhColorPicker>();
        picker->setCallRemove({&owner, [this] { calls.append(QStringLiteral("callRemove")); }});
        for (const QString& type : {PhColorPicker::SELECT, Event::CLOSE})
            listening.push_back(picker->on(type, [this, raw = picker.get()](Event& e) {
                // isShown() is read as the event arrives, which is how the log tells a "select"
                // sent before the removal from a "close" sent after it. The raw pointer keeps the
                // handler from holding the picker alive.
                calls.append(e.type() + (raw->isShown() ? QStringLiteral(" while shown") : QString()));
            }));
        picker->addToStage();
        return picker;
    }

    skintest::ShippedSkins skins;
    std::shared_ptr<phone::ScreenCanvas> home;
    // The owner of the picker's callRemove.
    platform::Trackable owner;
    QStringList calls;
    // Declared after calls, so it is destroyed first and no handler outlives the list it writes
    // to.
    std::vector<platform::ScopedConnection> listening;
};

TEST_F(PhColorPickerTest, ItsPartsExistOnceShownAndTheHexFieldIsNotEditable)
{
    const auto picker = platform::make<PhColorPicker>();
    EXPECT_EQ(picker->width(), 460);
    EXPECT_EQ(picker->height(), 640);
    EXPECT_FALSE(picker->textShow);
    EXPECT_EQ(picker->color(), 0u);

    picker->addToStage();
    EXPECT_TRUE(picker->isShown());
    ASSERT_TRUE(picker->textShow);
    ASSERT_TRUE(picker->btn);
    EXPECT_FALSE(picker->textShow->textField().editable());
    EXPECT_EQ(picker->textShow->x(), 80);
    EXPECT_EQ(picker->textShow->width(), 300);
    QStringList labels;
    for (const char* name : {"btn0", "btn1", "btn2"}) {
        // A missing child comes through the cast as null and adds no label, so asking for "btn2"
        // as well proves that there are just two buttons.
        const auto button = std::dynamic_pointer_cast<component::BtnAdjustable>(
            picker->btn->getChildByName(QString::fromUtf8(name)));
        if (button)
            labels.append(button->label());
    }
    EXPECT_EQ(labels, (QStringList{"确定", "取消"}));
    picker->close();
}

TEST_F(PhColorPickerTest, TheColourTextShowsTheMarkAndSixDigitsAndGivesTheColour)
{
    struct Case
    {
        const char* text;
        const char* shown;
        quint32 color;
    };
    // The mark is optional on input, short text is filled with zeros on the left ("ff" becomes
    // "#0000ff"), and the case of the letters is kept.
    const std::vector<Case> cases{
        {"#1a2b3c", "#1a2b3c", 0x1a2b3c}, {"1a2b3c", "#1a2b3c", 0x1a2b3c},
        {"ff", "#0000ff", 0xff},          {"#0", "#000000", 0},
        {"#FFFFFF", "#FFFFFF", 0xffffff},
    };
    const auto picker = shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        picker->setColorStr(QString::fromUtf8(c.text));
        EXPECT_EQ(picker->textShow->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(picker->color(), c.color);
    }
    EXPECT_EQ(picker->colorStr(), "FFFFFF") << "the padding leaves the digits";
    // A colour set as a number changes colorStr() but leaves the field with the last text, here
    // "#FFFFFF".
    picker->setColor(0x417a6b);
    EXPECT_EQ(picker->colorStr(), "417a6b");
    EXPECT_EQ(picker->textShow->text(), "#FFFFFF");
    picker->close();
}

TEST_F(PhColorPickerTest, APressOnTheBoxPicksAndACornerPicksNothing)
{
    const auto picker = shown();
    picker->setColorStr(QStringLiteral("417a6b"));
    // Half a pixel inside the box, whose corner is at (30, 160). The preset colour must survive,
    // so a transparent pixel is not taken for black.
    headless().press(30.5, 160.5);
    headless().release(30.5, 160.5);
    EXPECT_EQ(picker->color(), 0x417a6bu) << "the transparent corner";

    // Pure blue stands at 153/255 across and 119/255 of the width down.
    headless().press(30 + 252, 160 + 196);
    // The press is at 420 × 153 / 255 = 252 across and 420 × 119 / 255 = 196 down. The limits
    // below leave room for a pixel that is only close to pure blue.
    const quint32 blue = picker->color();
    EXPECT_GT(blue & 0xFF, 0xE0u);
    EXPECT_LT(blue >> 16 & 0xFF, 0x30u);
    EXPECT_LT(blue >> 8 & 0xFF, 0x30u);
    // The padding lets the comparison hold when colorStr() has fewer than six digits, as a blue
    // without red may have.
    EXPECT_EQ(picker->textShow->text(), "#" + picker->colorStr().rightJustified(6, QLatin1Char('0')));
    headless().move(30 + 20, 160 + 20);
    headless().release(30 + 20, 160 + 20);
    EXPECT_EQ(picker->color(), blue) << "only the press picks";

    headless().press(30 + 210, 160 + 2);
    headless().release(30 + 210, 160 + 2);
    EXPECT_GT(picker->color() & 0xFF, 0xF0u) << "white at the top";
    EXPECT_GT(picker->color() >> 16 & 0xFF, 0xF0u);
    picker->close();
}

TEST_F(PhColorPickerTest, OkSelectsBeforeClosingAndCancelOnlyCloses)
{
    struct Case
    {
        const char* what;
        double tapX;
        QStringList calls;
    };
    // Both taps hit the middle of a button: 40 + 100 or 245 + 100 across, and 660 + 25 = 685 down.
    const std::vector<Case> cases{
        {"ok", 40 + 100, {"select while shown", "callRemove", "close"}},
        {"cancel", 245 + 100, {"callRemove", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        const auto picker = shown();
        tap(c.tapX, 685);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(picker->isShown());
        EXPECT_EQ(picker->color(), 0u) << "black without a press or a preset";
    }
}

// Whoever opened the picker may have gone before the user closes it.
TEST_F(PhColorPickerTest, ClosedAfterItsOpenerHasGoneCallsNothing)
{
    const auto picker = shown();
    auto opener = std::make_unique<platform::Trackable>();
    // This replaces the callback set in shown(), so neither "opener" nor "callRemove" may turn up
    // in the log once the opener is destroyed.
    picker->setCallRemove({opener.get(), [this] { calls.append(QStringLiteral("opener")); }});
    opener.reset();
    tap(245 + 100, 685);
    EXPECT_EQ(calls, QStringList{"close"});
    EXPECT_FALSE(picker->isShown());
}

TEST_F(PhColorPickerTest, Screenshot)
{
    const auto picker = shown();
    headless().press(30 + 252, 160 + 196);
    headless().release(30 + 252, 160 + 196);
    advance(100); // the buttons centre their captions 20 ms after their size is set
    ASSERT_TRUE(headless().screenshot(QStringLiteral("phcolorpicker.png")));
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("phcolorpicker.png")));
    ASSERT_EQ(shot.size(), QSize(480, 800));
    // The mask drops alpha, since color() carries only red, green and blue.
    EXPECT_EQ(shot.pixel(30 + 252, 160 + 196) & 0xFFFFFF, picker->color()) << "the box drawn as picked";
    picker->close();
}

} // namespace
