/*
 * Lays out the toolkit's controls on one headless stage of 480 by 680, saves a screenshot and
 * checks both the saved pixels and the state of the controls. The helpers each build one piece and
 * hand back what the test needs later: a control, a set of sample points or a ManagersRow. The
 * order of building matters, because pointer presses, keyboard focus and the open composition are
 * shared by the whole stage. The managers are singletons, so they are reset before the stage goes
 * and the count of live display objects is compared.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "ui/controls/LabelSkinDouble.h"
#include "ui/controls/VlLabel.h"
#include "ui/controls/VlLabelButton.h"
#include "ui/controls/VlPanel.h"
#include "ui/controls/VlTextInput.h"
#include "ui/core/VlApplication.h"
#include "ui/core/VlContentPane.h"
#include "ui/managers/VlPopUpManager.h"
#include "ui/managers/VlSystemManager.h"
#include "ui/managers/VlToolTipManager.h"
#include "ui/skins/defaults/VlLabelButtonSkinDefault.h"
#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace platform;
using controltest::InputSkin;

namespace {

// Colours are 0xRRGGBB without alpha. Text colours must stay dark enough for inked(), which looks
// for a grey value below 160: secondary comes to 133 and green to 100, while paper is 244 and sand
// 186.
constexpr quint32 paper = 0xF7F5F0;
constexpr quint32 ink = 0x333333;
constexpr quint32 secondary = 0x8A8580;
constexpr quint32 green = 0x417A6B;
constexpr quint32 lines = 0xE2DDD3;
constexpr quint32 sand = 0xD0B892;

TextFormat format(double size, quint32 color)
{
    TextFormat f;
    f.size = size;
    f.color = color;
    return f;
}

// Works for any container, so positions are relative to the parent: the stage, a panel's content
// pane or the badge. The label is returned for callers that adjust it further.
std::shared_ptr<ui::VlLabel> caption(Container& parent, const QString& text, double x, double y,
                                     const TextFormat& look = format(12, secondary))
{
    auto label = parent.addChild(make<ui::VlLabel>());
    label->setSkinID(QStringLiteral("undefined"));
    label->textField().setDefaultTextFormat(look);
    label->setAutoSize(true);
    label->setText(text);
    label->setX(x);
    label->setY(y);
    return label;
}

// A text input as the phone kit sizes one, on a white card with paddings and a grey hint.
std::shared_ptr<ui::VlTextInput> input(Stage& stage, double x, double y, double width, const QString& hint)
{
    // The paddings run left, top, right, bottom. In a field 448 wide they leave 432 by 28 for the
    // text.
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
    // The button's width of 100 plus a gap of 16. The button stands at 16 and its pictures at 132,
    // 248 and 364, so the row ends at 464, inside the stage's 480.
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
    // Runs a frame first so that the phase just entered is drawn, then copies the button into a
    // bitmap of its own, which later phases no longer change. The place comes from the number of
    // pictures taken so far: the first goes to 16 + 116 = 132.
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
    // The pointer leaves before the button is disabled; otherwise it would still be over the
    // button when that is enabled again, and the row would not end with the "up" look. For y = 344
    // it goes to (470, 400), right of and below the row.
    headless.move(470, y + kHeight + 20);
    button->setEnabled(false);
    picture();
    button->setEnabled(true);
    headless.frames(1);

    std::vector<QPointF> fills;
    // Ten in and six down from each top left corner, away from the middle where the label is. For
    // y = 344 the points are (26, 350), (142, 350), (258, 350) and (374, 350).
    for (int i = 0; i < 4; ++i)
        fills.emplace_back(16 + kStep * i + 10, y + 6);
    return fills;
}

// A panel on a white card of its own size with a title and a line of text in its content pane.
std::shared_ptr<ui::VlPanel> card(double width, double height, const QString& title, const QString& line)
{
    // The background is drawn completely before the symbol goes to initByAsset(), and the skin is
    // ready before the panel gets it.
    auto symbol = make<Container>();
    auto bg = symbol->addChild(make<Shape>());
    bg->graphics().lineStyle(1, sand);
    bg->graphics().beginFill(0xFFFFFF);
    bg->graphics().drawRoundRect(0, 0, width, height, 16);
    bg->graphics().endFill();
    auto skin = std::make_shared<ui::VlPanelSkinBase>();
    skin->initByAsset(symbol.get());
    auto panel = make<ui::VlPanel>();
    panel->setSkin(skin);
    auto& pane = *panel->contentPane();
    caption(pane, title, 14, 12, format(17, ink));
    caption(pane, line, 14, 44, format(14, secondary));
    return panel;
}

// Keeps the two panels at hand so that their places can be read after the screenshot. The screen
// is in stage coordinates, unlike the positions inside the application.
struct ManagersRow
{
    std::shared_ptr<ui::VlPanel> panel;
    std::shared_ptr<ui::VlPanel> popUp;
    QRectF screen;
};

// A panel; and a small screen of a toolkit application with a pop-up over its shade and a tool tip
// over both.
ManagersRow buildManagersRow(HeadlessStage& headless)
{
    Stage& stage = headless.stage();
    ManagersRow row;
    caption(stage, QStringLiteral("面板"), 16, 412);
    row.panel =
        stage.addChild(card(200, 110, QStringLiteral("今日待办"), QStringLiteral("三件事 · 两件已完成")));
    row.panel->setX(16);
    row.panel->setY(432);

    caption(stage, QStringLiteral("弹出窗口、遮罩与提示"), 232, 412);
    // Takes the bottom right corner of the stage: 232 + 248 = 480 and 432 + 248 = 680.
    row.screen = QRectF(232, 432, 248, 248);
    auto application = stage.addChild(make<ui::VlApplication>());
    application->setX(row.screen.x());
    application->setY(row.screen.y());
    // In the application's own coordinates, hence from (0, 0) and not from (232, 432).
    application->setScrollRect(QRectF(QPointF(), row.screen.size()));
    auto& content = *application->contentPane();
    content.graphics().beginFill(0xFFFFFF);
    content.graphics().drawRect(0, 0, row.screen.width(), row.screen.height());
    // Five rows 44 apart, with marks from 14 down to 190 that alternate green and sand, and bars
    // that shorten from 150 to 94. They reach no further right than 176, which leaves the top
    // right corner white for the test's shade sample.
    for (int i = 0; i < 5; ++i) {
        content.graphics().beginFill(i % 2 ? sand : green);
        content.graphics().drawRoundRect(12, 14 + i * 44, 6, 30, 6);
        content.graphics().beginFill(lines);
        content.graphics().drawRect(26, 22 + i * 44, 150 - i * 14, 12);
    }
    content.graphics().endFill();
    // An empty shape halfway across the small screen, 248 / 2 = 124. It draws nothing and serves
    // as the object given to open() below.
    auto middle = content.addChild(make<Shape>());
    middle->setX(124);
    middle->setY(100);
    auto badge = application->addChild(make<ui::VlComponent>());
    badge->graphics().beginFill(green);
    badge->graphics().drawCircle(12, 12, 12);
    badge->setX(28);
    badge->setY(170);
    // The mouse is off for the question mark so that the pointer above it counts as being on the
    // badge, which carries the tool tip.
    caption(*badge, QStringLiteral("?"), 7, 2, format(14, 0xFFFFFF))->setMouseEnabled(false);

    // The badge's centre: 28 + 12 = 40 and 170 + 12 = 182 inside the application.
    headless.move(row.screen.x() + 40, row.screen.y() + 182);
    badge->setToolTip(QStringLiteral("长按日程可拖动"));
    row.popUp = card(180, 96, QStringLiteral("删除这条日程？"), QStringLiteral("删除后不能恢复"));
    row.popUp->open(middle, true, true);
    // Lets time pass so that the tool tip is up before the screenshot; the test expects it in its
    // layer.
    headless.advance(500);
    return row;
}

// Tells whether something dark lies in the area, stopping at the first pixel with a grey value
// below 160. The right and bottom edges are left out, and an empty area gives false. The area must
// lie inside the image.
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
// through the input method while composing, a long line scrolled to its caret, a label button
// in each of its phases, a panel, and a pop-up over its shade with a tool tip above it.
TEST(ToolkitGalleryTest, DrawsTheToolkitControlsIntoOnePicture)
{
    // Taken before the stage exists and compared after the inner block has ended, when the local
    // pointers and the stage are gone.
    const int baseline = DisplayObject::liveCount();
    {
        HeadlessStage headless(QSize(480, 680));
        Stage& stage = headless.stage();
        stage.graphics().beginFill(paper);
        stage.graphics().drawRect(0, 0, 480, 680);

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
        // From x = 240 the text can reach 460 at most, inside the picture. The text is too long
        // for one line of that width, and the line count is checked below.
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
        // Eighteen full-width characters at size 18 need about 324, while the field has 220 - 8 -
        // 8 = 204 for text, so it must scroll to show the caret.
        headless.typeText(QStringLiteral("周末去植物园看樱花，记得带相机和午饭"));

        // Last, as the focus leaving a field ends its composition.
        caption(stage, QStringLiteral("输入法组字中"), 16, 182);
        auto composing = input(stage, 16, 200, 448, QStringLiteral("请输入地点"));
        headless.frames(1);
        stage.setFocus(&composing->textField());
        headless.typeText(QStringLiteral("植物园"));
        // The committed text and the composition are kept apart: text() is still the three
        // characters typed before, and "nan men" is found in preeditText().
        headless.preedit(QStringLiteral("nan men"));
        headless.frames(1);
        // Built while the composition is open, so it moves the pointer but does not press; a press
        // could take the focus and end it. The preedit check below would show that.
        const ManagersRow row = buildManagersRow(headless);

        // The pixel checks read the file back from disk, so they cover the saved picture itself.
        // There is nothing to check without it, hence the assertion.
        ASSERT_TRUE(headless.screenshot(QStringLiteral("toolkit-gallery.png")));
        const QImage saved(
            QDir(HeadlessStage::artifactsFolder()).filePath(QStringLiteral("toolkit-gallery.png")));
        // One pixel for one stage unit: the checks below use stage coordinates directly as pixel
        // positions.
        ASSERT_EQ(saved.size(), QSize(480, 680));
        EXPECT_TRUE(inked(saved, title->getBounds(nullptr)));
        EXPECT_GT(wrapped->textField().numLines(), 1);
        EXPECT_TRUE(inked(saved, empty->textField().getBounds(nullptr))) << "the hint is drawn";
        EXPECT_EQ(composing->text(), QStringLiteral("植物园"));
        EXPECT_EQ(composing->textField().preeditText(), QStringLiteral("nan men"));
        EXPECT_GT(scrolled->textField().scrollH(), 0);
        const QRectF box = scrolled->getBounds(nullptr);
        // A strip 20 wide just inside the right padding. For a field from 16 to 236 it runs from
        // 206 to 226, where there is ink only if the text reaches the right end.
        EXPECT_TRUE(inked(saved, QRectF(box.right() - 30, box.top(), 20, box.height())))
            << "the tail is shown";
        for (std::size_t i = 0; i < buttonFills.size(); ++i) {
            // Starting at i + 1 compares each pair once, six pairs for the four phases.
            for (std::size_t j = i + 1; j < buttonFills.size(); ++j) {
                EXPECT_NE(saved.pixel(buttonFills[i].toPoint()), saved.pixel(buttonFills[j].toPoint()))
                    << "phases " << i << " and " << j << " look alike";
            }
        }

        // A point near the bottom of the card, which is 110 high, below both lines of text.
        EXPECT_EQ(saved.pixel(row.panel->x() + 100, row.panel->y() + 100), 0xFFFFFFFF) << "the panel's card";
        const QRectF popUp = row.popUp->getBounds(nullptr);
        ASSERT_TRUE(row.screen.contains(popUp));
        EXPECT_EQ(saved.pixel(popUp.center().toPoint()), 0xFFFFFFFF) << "the pop-up shown over the shade";
        // Ten in from the top right corner of the small screen, where the content is plain white:
        // 255 brought down to 127 means a shade of about half strength.
        EXPECT_EQ(qGray(saved.pixel(row.screen.right() - 10, row.screen.top() + 10)), 127)
            << "white under the shade";
        Container& tips = ui::VlSystemManager::instance().toolTipLayer();
        // An assertion, as getChildAt(0) below needs the child to exist.
        ASSERT_EQ(tips.numChildren(), 1);
        EXPECT_TRUE(inked(saved, tips.getChildAt(0)->getBounds(nullptr))) << "the tool tip";

        // Done while the stage is still alive. Display objects still held by these singletons
        // would outlast the block and upset the live count below.
        ui::VlToolTipManager::resetForTests();
        ui::VlPopUpManager::resetForTests();
        ui::VlSystemManager::resetForTests();
    }
    EXPECT_EQ(DisplayObject::liveCount(), baseline);
}

} // namespace
