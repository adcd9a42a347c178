/*
 * Exercises GlobalSet as the place where the app adapts to the screen: widths become a scale
 * factor for lengths, fonts and button labels, and the same object forwards list freezes, opens
 * the colour picker and turns downloaded bytes into a note file. The scaling tests set the width
 * first, since the factor derived from it decides the later results. GlobalSet and PhoneInfo are
 * singletons, so the fixture resets them around each test. The picker tests also rely on the skins
 * and the stage layer that the fixture prepares.
 */
#include "app/data/GlobalSet.h"

#include "_public/_net/SkinLibraries.h"
#include "app/data/GlobalFile.h"
#include "app/data/QxfFileData.h"
#include "component/universal/button/AppButtonSkin.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhColorPicker.h"
#include "phone/ui/PhInputText.h"
#include "platform/codec/ZipArchive.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/QtPrinters.h"
#include "ui/controls/VlTextInput.h"

#include <gtest/gtest.h>

using app::GlobalSet;
using component::BtnAdjustable;
using platform::TextFormat;

namespace {

TextFormat sized(std::optional<double> size)
{
    TextFormat format;
    format.size = size;
    return format;
}

class GlobalSetTest : public HeadlessStageFixture
{
protected:
    void SetUp() override
    {
        // The reset comes before PhoneInfo is given the layer; done afterwards it would renew that
        // singleton and lose the layer.
        resetApp();
        // A fatal assertion inside install() only returns from install(); the wrapper makes it end
        // SetUp as well, so no test body runs without its skins.
        ASSERT_NO_FATAL_FAILURE(files.install({}, QByteArray(APP_BUTTON_SKIN) +
                                                      R"(<symbol name="PhWin_com" kind="container"/>)"));
        // The colour picker is a window of the screen layer.
        stage().addChild(layer);
        phone::PhoneInfo::getInstance().setCurrentStage(layer);
    }
    void TearDown() override
    {
        resetApp();
        stage().removeChild(*layer);
    }
    // Fetched anew at each use, because resetApp() renews the singletons and a reference kept
    // across a reset would be stale.
    static GlobalSet& set() { return GlobalSet::getInstance(); }
    static void scaleTo(unsigned width) { set().setScale(width); }
    static std::shared_ptr<BtnAdjustable> button(std::optional<double> normal, std::optional<double> down)
    {
        auto btn = platform::make<BtnAdjustable>();
        // The formats go in the order Normal, Over, Down. Over is left empty so that a test can
        // see whether scaling invents a format where there was none.
        btn->setTextFormat(BtnAdjustable::TextFormats{sized(normal), std::nullopt, sized(down)});
        return btn;
    }

    skintest::SkinLibraries files;
    const std::shared_ptr<platform::Container> layer = platform::make<platform::Container>();
};

TEST_F(GlobalSetTest, TheScreenWidthScalesLengthsAndTexts)
{
    struct Case
    {
        unsigned width;
        double factor;
        unsigned canvasY;
        std::vector<std::pair<std::optional<double>, double>> texts;
    };
    // The factor is the width divided by 480, and canvasY is 80 times that as a whole number: 320
    // gives 53.33, stored as 53. Text sizes are scaled, rounded up and held at 14 or more: at 720
    // a size of 8 gives 12 and ends as 14, at 480 a size of 14.2 ends as 15, at 320 a size of 22
    // gives 14.67 and ends as 15. A format without a size gets 14.
    const std::vector<Case> cases{
        {720, 1.5, 120, {{20, 30}, {8, 14}, {10, 15}, {std::nullopt, 14}}},
        {480, 1, 80, {{20, 20}, {13, 14}, {14.2, 15}}},
        {320, 2.0 / 3, 53, {{20, 14}, {30, 20}, {22, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resetApp();
        scaleTo(c.width);
        EXPECT_DOUBLE_EQ(set().sizeScale, c.factor);
        EXPECT_EQ(set().canvasY, c.canvasY);
        EXPECT_DOUBLE_EQ(set().renewNum(48), 48 * c.factor);
        for (const auto& [size, scaled] : c.texts) {
            TextFormat format = sized(size);
            EXPECT_EQ(set().renewFormat(format).size, scaled) << size.value_or(-1);
            // The format passed in is changed in place, besides being returned, so callers that
            // ignore the result still get the new size.
            EXPECT_EQ(format.size, scaled);
        }
    }
}

TEST_F(GlobalSetTest, ButtonLabelsAreScaledAndCappedAtThirty)
{
    scaleTo(720);
    // At factor 1.5 the normal size 25 would become 37.5 and is cut to 30, while the down size 8
    // would become 12 and is raised to 14. The cap belongs to buttons; the lower limit is the one
    // plain texts have.
    const auto btn = button(25, 8);
    set().renewFormatBtn(btn.get());
    EXPECT_EQ(btn->textFormat()[BtnAdjustable::Normal]->size, 30);
    EXPECT_FALSE(btn->textFormat()[BtnAdjustable::Over]);
    EXPECT_EQ(btn->textFormat()[BtnAdjustable::Down]->size, 14);

    const auto small = button(16, std::nullopt);
    set().renewFormatBtn(small.get());
    EXPECT_EQ(small->textFormat()[BtnAdjustable::Normal]->size, 24);
    set().renewFormatBtn(nullptr);
}

TEST_F(GlobalSetTest, ARowOfButtonsIsScaledUpToTheFirstGap)
{
    scaleTo(720);
    auto row = platform::make<platform::Container>();
    std::vector<std::shared_ptr<BtnAdjustable>> buttons;
    // Buttons are found by name, counting up from btn0. With btn2 absent the walk ends there, so
    // btn3 keeps its 20 although it is a child of the row; the names must run without a gap.
    for (const char* name : {"btn0", "btn1", "btn3"}) {
        buttons.push_back(button(20, 20));
        buttons.back()->setName(QString::fromUtf8(name));
        row->addChild(buttons.back());
    }
    set().renewBtnGroud(row.get());
    EXPECT_EQ(buttons[0]->textFormat()[BtnAdjustable::Normal]->size, 30);
    EXPECT_EQ(buttons[1]->textFormat()[BtnAdjustable::Normal]->size, 30);
    EXPECT_EQ(buttons[2]->textFormat()[BtnAdjustable::Normal]->size, 20);
}

TEST_F(GlobalSetTest, ATextFieldSizesItselfAndTakesTheScaledFormat)
{
    scaleTo(720);
    auto field = platform::make<platform::TextField>();
    field->setDefaultTextFormat(sized(12));
    field->setText(QStringLiteral("日程"));
    set().renewTxt(field.get());
    EXPECT_EQ(field->autoSize(), platform::AutoSize::Left);
    // The text already in the field gets 12 × 1.5 = 18, but the default format stays at 12.
    EXPECT_EQ(field->getTextFormat().size, 18);
    EXPECT_EQ(field->defaultTextFormat().size, 12);
    set().renewTxt(nullptr);
}

TEST_F(GlobalSetTest, TheListFreezeActsOnlyInListMode)
{
    QStringList calls;
    const platform::Trackable listMode;
    // The hook's lambdas write to the local list of calls, so GlobalSet must not keep them beyond
    // this test; the reset closing each round drops its copy.
    GlobalSet::ListModeHook hook;
    hook.freeze = {&listMode, [&](GlobalSet::IsLock lock) {
                       calls << (lock == GlobalSet::IsLock::Yes ? "freeze lock" : "freeze");
                   }};
    hook.openLock = {&listMode, [&] { calls << "openLock"; }};
    hook.setWebVisible = {&listMode, [&](bool visible) { calls << (visible ? "visible" : "hidden"); }};

    struct Case
    {
        std::optional<QString> mode;
        bool value;
        GlobalSet::IsLock lock;
        QStringList expected;
    };
    // When the value is true, freeze is called and told the lock. When it is false the lock picks
    // the way back: Yes calls openLock, No makes the web view visible. Exactly one callback runs
    // in list mode, and none in another mode or with no mode set, even though the hook is in
    // place.
    const std::vector<Case> cases{
        {QStringLiteral("list"), true, GlobalSet::IsLock::No, {"freeze"}},
        {QStringLiteral("list"), true, GlobalSet::IsLock::Yes, {"freeze lock"}},
        {QStringLiteral("list"), false, GlobalSet::IsLock::Yes, {"openLock"}},
        {QStringLiteral("list"), false, GlobalSet::IsLock::No, {"visible"}},
        {QStringLiteral("month"), true, GlobalSet::IsLock::Yes, {}},
        {std::nullopt, false, GlobalSet::IsLock::No, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.value_or("none").toStdString());
        calls.clear();
        set().modeID = c.mode;
        set().listModeWin = hook;
        set().freezeList(c.value, c.lock);
        EXPECT_EQ(calls, c.expected);
        // Without list mode's view nothing happens either.
        set().listModeWin.reset();
        set().freezeList(c.value, c.lock);
    }
}

TEST_F(GlobalSetTest, TheColourPickerIsPresetOnlyWhenAColourIsGiven)
{
    struct Case
    {
        int color;
        const char* text;
        quint32 chosen;
    };
    // The text is padded to six hex digits, so 255 reads #0000ff. Black is a real choice and shows
    // #000000, whereas the call without a colour leaves the text empty; color() is 0 in both
    // cases, so only the text tells them apart.
    const std::vector<Case> cases{
        {255, "#0000ff", 0xff},
        {0x417a6b, "#417a6b", 0x417a6b},
        {0, "#000000", 0},
        {-1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        // Here -1 stands for leaving the argument out, so that the default is tested rather than
        // an explicit value.
        const auto picker = c.color == -1 ? set().showColorPicker() : set().showColorPicker(c.color);
        ASSERT_TRUE(picker);
        EXPECT_TRUE(picker->isShown());
        EXPECT_EQ(set().colPicker.lock(), picker);
        EXPECT_EQ(picker->textShow->textField().text(), QString::fromUtf8(c.text));
        EXPECT_EQ(picker->color(), c.chosen);
    }
}

TEST_F(GlobalSetTest, TheColourPickerIsRestyledToTheScreen)
{
    scaleTo(720);
    // The row is 50 narrower than the picker, 700 - 50 = 650, and its height is 70 × 1.5 = 105. It
    // ends 20 above the picker's bottom edge, which puts it at y 739.
    const auto picker = set().showColorPicker(255);
    // 720 × 1080: the picker is 700 × 864.
    const platform::TextField& field = picker->textShow->textField().textField();
    EXPECT_EQ(field.autoSize(), platform::AutoSize::Left);
    EXPECT_EQ(field.defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(field.defaultTextFormat().size, 33);
    EXPECT_EQ(field.getTextFormat().color, 0xFFFFFFu);

    const phone::ButtonGroud& row = *picker->btn;
    EXPECT_EQ(row.width(), 650);
    EXPECT_EQ(row.height(), 105);
    EXPECT_EQ(row.x(), 25);
    EXPECT_EQ(row.y(), 864 - 105 - 20);
    for (const char* name : {"btn0", "btn1"}) {
        SCOPED_TRACE(name);
        const auto button =
            std::dynamic_pointer_cast<BtnAdjustable>(row.getChildByName(QString::fromUtf8(name)));
        ASSERT_TRUE(button);
        // Two buttons share the row's 650 equally; the second starts 5 beyond the first one's 325,
        // at 330.
        EXPECT_EQ(button->width(), 325);
        EXPECT_EQ(button->height(), 105);
        EXPECT_EQ(button->textFormat()[BtnAdjustable::Normal]->size, 30);
        EXPECT_EQ(button->textFormat()[BtnAdjustable::Down]->size, 30);
    }
    EXPECT_EQ(row.getChildByName(QStringLiteral("btn1"))->x(), 330);
}

TEST_F(GlobalSetTest, TheLastPickerIsForgottenWhenAPickerIsRemoved)
{
    // A 480 × 800 screen: the picker is 460 × 640 at (10, 80), its row 410 × 70 at (25, 550), the
    // cancel button at x 210 in the row.
    phone::PhoneInfo::getInstance().scrWidth = 480;
    phone::PhoneInfo::getInstance().scrHeight = 800;
    // The screen size has to be in PhoneInfo before a picker is shown, since the tap below depends
    // on the layout computed from it.
    const auto first = set().showColorPicker();
    const auto second = set().showColorPicker(0x417a6b);
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(set().colPicker.lock(), second);

    bool selected = false;
    auto listening = second->on(phone::PhColorPicker::SELECT, [&](platform::Event&) { selected = true; });
    // The sums add picker, row and a point within the row. 300 lies right of the cancel button's
    // start at 210, and 35 is half the row's height, so the tap at (335, 665) lands on cancel.
    tap(10 + 25 + 300, 80 + 550 + 35);
    EXPECT_FALSE(selected);
    EXPECT_FALSE(second->isShown());
    // The test still holds the second picker, so the empty weak pointer shows that removal clears
    // it, not that the object died. It does not fall back to the first picker, which stays on
    // screen.
    EXPECT_FALSE(set().colPicker.lock());
    EXPECT_TRUE(first->isShown());
}

TEST_F(GlobalSetTest, DownloadedBytesBecomeANoteFileForTheOpenFilesPath)
{
    platform::ZipArchive zip;
    zip.setEntry(QStringLiteral("v.txt"), "3--2014-01-01 00:00:00");
    const QByteArray bytes = *zip.toBytes();
    // A current file must be set for the call without a path, which borrows that file's path.
    app::GlobalFile::getInstance().setCurrentFile(
        app::QxfFileData::create(QStringLiteral("/sd/QxFile/open.qxf")));

    const auto file = GlobalSet::byteToFileData(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path(), QStringLiteral("/sd/QxFile/open.qxf"));
    EXPECT_EQ(file->getVersion(), QStringLiteral("3--2014-01-01 00:00:00"));
    // The result is a separate object: decoding bytes does not replace the open file, even when
    // both share a path.
    EXPECT_NE(app::GlobalFile::getInstance().currentFile(), file);
    EXPECT_EQ(GlobalSet::byteToFileData(bytes, QStringLiteral("/sd/QxFile/x.qxf"))->name(),
              QStringLiteral("x.qxf"));
    // Bytes that are no archive, or an archive cut short, give null, so callers must check before
    // using the result.
    EXPECT_EQ(GlobalSet::byteToFileData("<xml/>"), nullptr);
    EXPECT_EQ(GlobalSet::byteToFileData(bytes.left(10)), nullptr);
}

} // namespace
