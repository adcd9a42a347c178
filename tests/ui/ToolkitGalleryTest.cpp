#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "ui/controls/LabelSkinDouble.h"
#include "ui/controls/VlLabel.h"
#include "ui/controls/VlLabelButton.h"
#include "ui/controls/VlTextInput.h"
#include "ui/skins/defaults/VlLabelButtonSkinDefault.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace platform;
using controltest::InputSkin;

namespace {

constexpr quint32 paper = 0xF7F5F0;
constexpr quint32 ink = 0x333333;
constexpr quint32 secondary = 0x8A8580;
constexpr quint32 green = 0x417A6B;

TextFormat format(double size, quint32 color)
{
    TextFormat f;
    f.size = size;
    f.color = color;
    return f;
}

std::shared_ptr<ui::VlLabel> caption(Stage& stage, const QString& text, double x, double y)
{
    auto label = stage.addChild(make<ui::VlLabel>());
    label->setSkinID(QStringLiteral("undefined"));
    label->textField().setDefaultTextFormat(format(12, secondary));
    label->setAutoSize(true);
    label->setText(text);
    label->setX(x);
    label->setY(y);
    return label;
}

// A text input as the phone kit sizes one, on a white card with paddings and a grey hint.
std::shared_ptr<ui::VlTextInput> input(Stage& stage, double x, double y, double width, const QString& hint)
{
    auto skin = std::make_shared<InputSkin>(width, 40, 8, 6, 8, 6);
    skin->label = ui::TextStyle(format(18, ink));
    skin->hint = ui::TextStyle(format(18, secondary));
    auto field = stage.addChild(make<ui::VlTextInput>());
    field->setHint(hint);
    field->setSkin(skin);
    field->setX(x);
    field->setY(y);
    field->setWidth(width);
    field->setHeight(40);
    return field;
}

// One label button with the default skin at the left of a row, and beside it pictures of it taken
// over, pressed and disabled; the button itself is back to "up" in the end. Gives a point of the
// background's fill in each, left to right.
std::vector<QPointF> buttonRow(HeadlessStage& headless, double y)
{
    constexpr double kWidth = 100;
    constexpr double kHeight = 36;
    constexpr double kStep = 116;
    Stage& stage = headless.stage();
    auto button = stage.addChild(make<ui::VlLabelButton>());
    button->setSkin(std::make_shared<ui::VlLabelButtonSkinDefault>());
    button->setLabel(QStringLiteral("保存"));
    button->setWidth(kWidth);
    button->setHeight(kHeight);
    button->setX(16);
    button->setY(y);
    headless.frames(1);

    std::vector<std::shared_ptr<BitmapData>> pictures;
    const auto picture = [&] {
        headless.frames(1);
        auto pixels = std::make_shared<BitmapData>(int(kWidth), int(kHeight), Transparency::Transparent, 0);
        pixels->draw(*button);
        auto shown = stage.addChild(make<Bitmap>(pixels));
        shown->setX(16 + kStep * double(pictures.size() + 1));
        shown->setY(y);
        pictures.push_back(pixels);
    };
    const QPointF on(16 + kWidth / 2, y + kHeight / 2);
    headless.move(on.x(), on.y());
    picture();
    headless.press(on.x(), on.y());
    picture();
    headless.release(on.x(), on.y());
    headless.move(470, y + kHeight + 20);
    button->setEnabled(false);
    picture();
    button->setEnabled(true);
    headless.frames(1);

    std::vector<QPointF> fills;
    for (int i = 0; i < 4; ++i)
        fills.emplace_back(16 + kStep * i + 10, y + 6);
    return fills;
}

bool inked(const QImage& image, const QRectF& area)
{
    for (int y = int(area.top()); y < int(area.bottom()); ++y) {
        for (int x = int(area.left()); x < int(area.right()); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

// The toolkit's controls as the app shows them, written to artifacts/toolkit-gallery.png: an
// auto-sized title label, a label bounded to wrap, an empty input with its hint, one typed into
// through the input method while composing, a long line scrolled to its caret, and a label button
// in each of its phases.
TEST(ToolkitGalleryTest, DrawsTheToolkitControlsIntoOnePicture)
{
    const int baseline = DisplayObject::liveCount();
    {
        HeadlessStage headless(QSize(480, 400));
        Stage& stage = headless.stage();
        stage.graphics().beginFill(paper);
        stage.graphics().drawRect(0, 0, 480, 400);

        caption(stage, QStringLiteral("自动尺寸标签"), 16, 12);
        auto title = stage.addChild(make<ui::VlLabel>());
        title->setSkinID(QStringLiteral("undefined"));
        title->textField().setDefaultTextFormat(format(22, green));
        title->setAutoSize(true);
        title->setText(QStringLiteral("三月 · 日程"));
        title->setX(16);
        title->setY(30);

        caption(stage, QStringLiteral("限宽换行"), 240, 12);
        auto wrapped = stage.addChild(make<ui::VlLabel>());
        wrapped->setSkinID(QStringLiteral("undefined"));
        wrapped->textField().setDefaultTextFormat(format(14, ink));
        wrapped->setMaxTextWidth(220);
        wrapped->setAutoSize(true);
        wrapped->setText(QStringLiteral("宜整理笔记、出行、会友；忌熬夜。长文本在汉字之间换行。"));
        wrapped->setX(240);
        wrapped->setY(30);

        caption(stage, QStringLiteral("空输入框与提示"), 16, 110);
        auto empty = input(stage, 16, 128, 448, QStringLiteral("请输入标题"));

        // Before the fields take the focus: a press moves it.
        caption(stage, QStringLiteral("按钮：常态、悬停、按下、禁用"), 16, 326);
        const std::vector<QPointF> buttonFills = buttonRow(headless, 344);

        caption(stage, QStringLiteral("长文本随光标滚动"), 16, 254);
        auto scrolled = input(stage, 16, 272, 220, QStringLiteral("内容"));
        headless.frames(1);
        stage.setFocus(&scrolled->textField());
        headless.typeText(QStringLiteral("周末去植物园看樱花，记得带相机和午饭"));

        // Last, as the focus leaving a field ends its composition.
        caption(stage, QStringLiteral("输入法组字中"), 16, 182);
        auto composing = input(stage, 16, 200, 448, QStringLiteral("请输入地点"));
        headless.frames(1);
        stage.setFocus(&composing->textField());
        headless.typeText(QStringLiteral("植物园"));
        headless.preedit(QStringLiteral("nan men"));
        headless.frames(1);

        ASSERT_TRUE(headless.screenshot(QStringLiteral("toolkit-gallery.png")));
        const QImage saved(
            QDir(HeadlessStage::artifactsFolder()).filePath(QStringLiteral("toolkit-gallery.png")));
        ASSERT_EQ(saved.size(), QSize(480, 400));
        EXPECT_TRUE(inked(saved, title->getBounds(nullptr)));
        EXPECT_GT(wrapped->textField().numLines(), 1);
        EXPECT_TRUE(inked(saved, empty->textField().getBounds(nullptr))) << "the hint is drawn";
        EXPECT_EQ(composing->text(), QStringLiteral("植物园"));
        EXPECT_EQ(composing->textField().preeditText(), QStringLiteral("nan men"));
        EXPECT_GT(scrolled->textField().scrollH(), 0);
        const QRectF box = scrolled->getBounds(nullptr);
        EXPECT_TRUE(inked(saved, QRectF(box.right() - 30, box.top(), 20, box.height())))
            << "the tail is shown";
        for (std::size_t i = 0; i < buttonFills.size(); ++i) {
            for (std::size_t j = i + 1; j < buttonFills.size(); ++j) {
                EXPECT_NE(saved.pixel(buttonFills[i].toPoint()), saved.pixel(buttonFills[j].toPoint()))
                    << "phases " << i << " and " << j << " look alike";
            }
        }
    }
    EXPECT_EQ(DisplayObject::liveCount(), baseline);
}

} // namespace
