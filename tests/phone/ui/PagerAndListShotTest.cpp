/*
 * Builds one screen with a pager of three cards above a list of categories, drives both by touch,
 * and saves the picture. The skins and the style sheet are loaded first, then the views are made,
 * the pager is dragged to its second card, and the list is held in the middle of a drag while the
 * shot is taken. Single pixels of the saved file are then compared with the colour constants used
 * for drawing.
 */
#include "_public/_net/GetCSS.h"
#include "_public/_net/ShippedSkins.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/DateItemLibSkin.h"
#include "phone/ui/PhList.h"
#include "phone/ui/PhScrollBar.h"
#include "phone/ui/PhSlideView.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using platform::Container;
using platform::HeadlessStage;
using platform::Value;

namespace {

constexpr quint32 paper = 0xF7F5F0;
constexpr quint32 ink = 0x333333;
constexpr quint32 secondary = 0x8A8580;
constexpr quint32 lines = 0xE2DDD3;
constexpr quint32 green = 0x417A6B;
constexpr quint32 sand = 0xD0B892;
constexpr quint32 brown = 0x756051;
constexpr double kPage = 480;
// The card's height and the pager's y and dot radius also place the dot checks at the end, so the
// layout and the checked points move together.
constexpr double kCardHeight = 260;
constexpr double kPagerY = 24;
constexpr double kDotRadius = 8;
constexpr double kListY = 380;

std::shared_ptr<platform::TextField> text(const QString& content, double size, quint32 color, double y)
{
    auto field = platform::make<platform::TextField>();
    platform::TextFormat format = platform::TextFormat::defaults();
    format.font = QStringLiteral("微软雅黑");
    format.size = size;
    format.color = color;
    format.align = platform::TextFormat::Align::Center;
    // Set before the text, since a default format applies to text set after it.
    field->setDefaultTextFormat(format);
    field->setY(y);
    // 400 wide at x 20 inside a card 440 wide, which leaves 20 on either side and centres the line
    // on the card.
    field->setWidth(kPage - 80);
    field->setHeight(size * 1.6);
    field->setX(20);
    field->setText(content);
    return field;
}

// Three pages, each a white card with a margin; the pages are drawn whole so that the content is
// three pages wide.
std::shared_ptr<Container> cards()
{
    const QString titles[] = {QStringLiteral("记下每一天"), QStringLiteral("农历与节气"),
                              QStringLiteral("随时同步")};
    const QString captions[] = {QStringLiteral("在月历上轻点日期，添加日程"),
                              QStringLiteral("每格下方标出农历日期"),
                              QStringLiteral("登录后在手机与电脑间同步")};
    auto content = platform::make<Container>();
    for (int i = 0; i < 3; ++i) {
        auto page = content->addChild(platform::make<Container>());
        page->setX(i * kPage);
        // Alpha 0 paints nothing but still counts in the page's bounds. By the cards alone, inset
        // by 20, the content would end about 20 short of 1440.
        page->graphics().beginFill(0, 0);
        page->graphics().drawRect(0, 0, kPage, kCardHeight);
        page->graphics().endFill();
        auto card = page->addChild(platform::make<Container>());
        card->setX(20);
        card->graphics().beginFill(0xFFFFFF);
        card->graphics().lineStyle(1, lines);
        card->graphics().drawRoundRect(0, 0, kPage - 40, kCardHeight, 16, 16);
        card->graphics().endFill();
        // The line style is still set from the card, so the circle gets the same thin outline.
        card->graphics().beginFill(i == 1 ? sand : green);
        // Centred across the card at 220; its lower edge, 80 + 36 = 116, stays above the title at
        // 140.
        card->graphics().drawCircle((kPage - 40) / 2, 80, 36);
        card->graphics().endFill();
        card->addChild(text(titles[i], 26, ink, 140));
        card->addChild(text(captions[i], 18, secondary, 190));
    }
    return content;
}

Value categories()
{
    const char* titles[] = {"工作", "生活", "读书", "运动", "旅行", "家庭", "学习", "纪念日", "账单", "其他"};
    const quint32 colors[] = {green, sand, brown, ink};
    Value records = Value::array();
    for (int i = 0; i < 10; ++i) {
        Value record = Value::object();
        record.set(QStringLiteral("title"), QString::fromUtf8(titles[i]));
        // Ten titles share four colours in turn, so records 0, 4 and 8 are green.
        record.set(QStringLiteral("color"), Value::number(colors[i % 4]));
        records.push(record);
    }
    return records;
}

class PagerAndListShotTest : public HeadlessStageFixture
{
protected:
    // The width goes into a shared instance, so the destructor resets the application to keep it
    // from later tests.
    PagerAndListShotTest() { phone::PhoneInfo::getInstance().scrWidth = unsigned(kPage); }
    ~PagerAndListShotTest() override { resetApp(); }

    skintest::ShippedSkins skins;
};

// artifacts/pager-and-list.png: a pager on its second card with its dots in the sheet's colours, and
// below it a list of categories held mid-drag with its scroll bar.
TEST_F(PagerAndListShotTest, APagerWithItsDotsAboveAListBeingDragged)
{
    ASSERT_NO_FATAL_FAILURE(skins.load());
    QFile css(QStringLiteral(BRISLOOM_ASSETS_DIR "/face/default/phComponent.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    // Parsed before the pager is made, because its dots take their colours from this shared sheet.
    pub::GetCSS::getInstance().styleSheet().parseCSS(QString::fromUtf8(css.readAll()));

    stage().graphics().beginFill(paper);
    stage().graphics().drawRect(0, 0, 480, 800);
    stage().graphics().endFill();

    auto guide = stage().addChild(platform::make<Container>());
    guide->setY(kPagerY);
    auto content = guide->addChild(cards());
    auto pager =
        guide->addChild(platform::make<phone::PhSlideView>(content, unsigned(kPage), true, int(kDotRadius)));
    // The mask limits the three-page content to the pager's own window, so the neighbouring cards
    // stay hidden.
    content->setMask(pager->maskShape());

    auto list = stage().addChild(
        platform::make<phone::PhList>(phone::listItemClass<phone::DateItemLibSkin>(), 480, 400));
    list->setY(kListY);
    list->setData(categories());

    // A drag of 100 px to the left turns one page. The second that follows lets the content settle
    // at exactly -480, which the next checks and the picture rely on.
    drag(QPointF(400, 150), QPointF(300, 150));
    advance(1000);
    ASSERT_EQ(pager->selIndex(), 1u);
    ASSERT_EQ(content->x(), -kPage);
    headless().press(240, 700);
    // A first step of 1 px, then 70 more, so that the list has taken up the drag before the larger
    // move. The finger stays down to keep the bar in view.
    headless().move(240, 699);
    headless().move(240, 629);
    headless().frames(1);

    ASSERT_TRUE(headless().screenshot(QStringLiteral("pager-and-list.png")));
    // Read back from the file, so the checks cover what was really saved.
    const QImage saved(QDir(HeadlessStage::artifactsFolder()).filePath(QStringLiteral("pager-and-list.png")));
    ASSERT_EQ(saved.size(), QSize(480, 800));
    // Three dots 24 px apart, centred under the cards; the second is the selected one.
    const double dotsY = kPagerY + kCardHeight + 20 + kDotRadius;
    // The mask drops the alpha byte, leaving a value that compares with the colour constants.
    const auto at = [&](double x, double y) { return saved.pixel(int(x), int(y)) & 0xFFFFFF; };
    EXPECT_EQ(at(240 - 24, dotsY), lines);
    EXPECT_EQ(at(240, dotsY), green);
    EXPECT_EQ(at(240 + 24, dotsY), lines);
    // A fourth dot would sit one more step of 24 along, at 288.
    EXPECT_EQ(at(240 + 48, dotsY), paper) << "no fourth dot";
    // The list: rows followed the finger, and the bar shows at the right edge.
    EXPECT_EQ(at(100, kListY + 10), 0xFFFFFFu);
    EXPECT_NE(at(478, kListY + 80), 0xFFFFFFu) << "the bar";
    // Ends the held press and lets the list come to rest before the stage is taken down.
    headless().release(240, 629);
    advance(1000);
}

} // namespace
