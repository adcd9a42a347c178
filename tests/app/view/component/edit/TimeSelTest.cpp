/*
 * Drives a time field and its picker window through simulated presses, swipes and frames, and
 * checks what the field then shows and keeps. A fixed wall clock makes the field's fallback time
 * predictable, and the home page holds the fields. A typical test writes a time, opens the window
 * by tapping the field, turns wheels, ends with the confirm or cancel button and reads the field
 * back. The helpers wait after each gesture, because the window and its wheels are built and moved
 * over later frames. Months count from 0 in dates but from 1 in shown text.
 */
#include "app/view/component/edit/TimeSel.h"

#include "app/view/component/PageFixture.h"
#include "app/view/component/edit/DataPickerPanel.h"
#include "calendar/data/XmlObj.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhDataPicker.h"
#include "phone/ui/PhNumSel.h"
#include "platform/core/Clock.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <QDir>
#include <QImage>
#include <array>
#include <gtest/gtest.h>

using app::DataPickerPanel;
using app::TimeSel;
using phone::PhNumSel;
using platform::Date;

namespace {

QString textOf(const platform::Container& skinOwner, const char* part)
{
    for (const auto& child : skinOwner.children()) {
        const auto container = std::dynamic_pointer_cast<platform::Container>(child);
        const auto field = container ? std::dynamic_pointer_cast<platform::TextField>(
                                           container->getChildByName(QString::fromLatin1(part)))
                                     : nullptr;
        if (field)
            return field->text();
    }
    return QStringLiteral("<none>");
}

// Adds the seconds, which the field's own text leaves out, padded to two digits: 5 becomes ":05".
// Comparing two dates this way shows a lost or zeroed second.
QString fullText(const Date& d)
{
    return TimeSel::timeText(d) + QStringLiteral(":%1").arg(d.seconds(), 2, 10, QLatin1Char('0'));
}

class TimeSelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        // Month 5 is June, so a field with no written time falls back to 2025-06-10 14:27:41. It
        // has to be set before a test reads such a field.
        platform::Clock::setWallTime(Date(2025, 5, 10, 14, 27, 41).time());
    }

    // A field on the home page at (x, 10), 230 wide.
    std::shared_ptr<TimeSel> field(const QString& label, double x = 5)
    {
        auto made = platform::make<TimeSel>(label);
        made->setX(x);
        made->setY(10);
        made->setWidth(230);
        home->addChild(made);
        return made;
    }

    // Reads the pressed state from the two background parts. The check inside also fails the
    // calling test if both show or neither does, so each call tests the swap as well as the state.
    bool down(const TimeSel& f) const
    {
        const auto normal = partOf(f, QStringLiteral("timeBgNormal"));
        const auto pressed = partOf(f, QStringLiteral("timeBgDown"));
        EXPECT_NE(normal->visible(), pressed->visible()) << "exactly one background shows";
        return pressed->visible();
    }

    // Pressed and released on the field; the window is built a frame later.
    std::shared_ptr<DataPickerPanel> open(const TimeSel& f)
    {
        // The tap is a whole press and release. The two frames after it let the wheels and buttons
        // be built, which the callers then touch.
        tapOn(f);
        frames(2);
        // The cast gives null when the current page is another kind of screen, so callers assert
        // the result before they use it.
        const auto window = std::dynamic_pointer_cast<DataPickerPanel>(
            std::const_pointer_cast<phone::IScreen>(history().currentPage()));
        return window;
    }

    // The order, from year down to minutes, is the order on screen and must match the lists of
    // expected texts and units that are indexed alongside it.
    static std::array<std::shared_ptr<PhNumSel>, 5> wheels(const DataPickerPanel& w)
    {
        return {w.picker->yearList, w.picker->monthList, w.picker->dateList, w.picker->hourList,
                w.picker->minutesList};
    }

    // Reads the row the wheel has selected, as text with its leading zero: March is "03".
    static QString shown(const PhNumSel& wheel)
    {
        return wheel.selData().get(QStringLiteral("title")).toString();
    }

    void tapButton(const DataPickerPanel& w, const char* name)
    {
        // The name is btn0 for confirm or btn1 for cancel. The wait lets the window finish
        // closing, so the next opening does not meet one still on its way out.
        tapOn(*w.btn->getChildByName(QString::fromLatin1(name)));
        advance(600);
    }

    // One row on by the wheel's own step button.
    void stepOn(const PhNumSel& wheel)
    {
        const auto next = wheel.btns->getChildByName(QStringLiteral("nextBtn"));
        // The point lies inside the button in its own coordinates, while a tap needs stage
        // coordinates. The wheel then gets a second to come to rest before its value is read.
        const QPointF at = next->localToGlobal(QPointF(100, 9));
        tap(at.x(), at.y());
        advance(1000);
    }
};

TEST_F(TimeSelTest, TheFieldShowsItsTimeToTheMinute)
{
    const auto f = field(QStringLiteral("开始"));
    EXPECT_EQ(f->label(), "开始");
    EXPECT_EQ(textOf(*f, "label"), "开始");
    EXPECT_FALSE(down(*f));
    EXPECT_TRUE(f->buttonMode() && f->useHandCursor());
    EXPECT_FALSE(f->mouseChildren()) << "the field takes the pointer itself";

    struct Case
    {
        // Empty means that no time is given, and the field must then take the clock's.
        std::optional<Date> written;
        QString text;
    };
    const Case cases[] = {
        {Date(2024, 2, 5, 9, 5), "2024-03-05 09:05"},
        {std::nullopt, "2025-06-10 14:27"},
        {Date(2024, 11, 31, 23, 59, 59), "2024-12-31 23:59"},
        // An all-day note starts at midnight.
        {Date(2024, 0, 1), "2024-01-01 00:00"},
        {Date(1850, 6, 4, 8, 0), "1850-07-04 08:00"},
        {Date(2150, 0, 9, 7, 3), "2150-01-09 07:03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        f->setTime(c.written);
        EXPECT_EQ(textOf(*f, "txt"), c.text);
        // The text alone could not show this: for 23:59:59 it reads 23:59, while the kept time
        // must still end in :59.
        EXPECT_EQ(fullText(f->time()),
                  c.written ? fullText(*c.written) : QStringLiteral("2025-06-10 14:27:41"))
            << "the field keeps the time written, seconds and all";
    }

    f->setWidth(300);
    const auto txt = partOf<platform::TextField>(*f, QStringLiteral("txt"));
    EXPECT_EQ(f->width(), 300);
    // The text keeps the same margin on the right as on the left, so its width is the field's less
    // twice its x.
    EXPECT_EQ(txt->width(), 300 - 2 * txt->x());
    EXPECT_EQ(partOf(*f, QStringLiteral("timeBgNormal"))->width(), 300);
    EXPECT_EQ(partOf(*f, QStringLiteral("timeBgDown"))->width(), 300);
}

TEST_F(TimeSelTest, APressOpensTheWindowOnTheFieldsTimeAndTheReleaseAnywhereEndsIt)
{
    const auto f = field(QStringLiteral("开始"));
    f->setTime(Date(2024, 2, 5, 9, 5));
    const QPointF centre = f->getBounds(&stage()).center();
    headless().press(centre.x(), centre.y());
    EXPECT_TRUE(down(*f));
    // No frame runs between the press and this read, which is what proves that the press itself
    // opens the window.
    const auto window = std::dynamic_pointer_cast<DataPickerPanel>(
        std::const_pointer_cast<phone::IScreen>(history().currentPage()));
    ASSERT_TRUE(window) << "open on the press, before any release";
    EXPECT_TRUE(taken().contains("history:win_show"));
    frames(2);
    // Slid off the field, released over the window.
    headless().move(centre.x(), 500);
    // The field spans a strip near y 10, so y 500 is well outside it. The field has to hear a
    // release that happens elsewhere, or it would stay drawn as pressed.
    headless().release(centre.x(), 500);
    EXPECT_FALSE(down(*f));
    EXPECT_TRUE(onTop(*window)) << "the release leaves the window open";

    EXPECT_EQ(window->title(), "请选择时间");
    EXPECT_EQ(window->y(), 30) << "80 px down, then 50 px up";
    EXPECT_EQ(window->height(), 740);
    // The window is 460 x 740 and the picker 200 wide with five wheels of 90, 450 high. That puts
    // it at x 130 and, with 60 px kept free, at y 115.
    EXPECT_EQ(window->picker->x(), (460 - 200) / 2);
    EXPECT_EQ(window->picker->y(), (740 - 450 - 60) / 2);
    const QString wanted[] = {"2024", "03", "05", "09", "05"};
    const QString units[] = {"年", "月", "日", "时", "分"};
    int i = 0;
    for (const auto& wheel : wheels(*window)) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wheel->x(), 0);
        EXPECT_EQ(wheel->y(), 90 * i);
        EXPECT_EQ(wheel->selector().width(), 200);
        EXPECT_EQ(shown(*wheel), wanted[i]);
        EXPECT_EQ(std::static_pointer_cast<platform::TextField>(wheel->btns->getChildByName("txt"))->text(),
                  units[i]);
        ++i;
    }
    ASSERT_TRUE(window->btn);
    EXPECT_EQ(window->btn->btnData().at(0).get("label").toString(), "确定");
    EXPECT_EQ(window->btn->btnData().at(1).get("label").toString(), "取消");
    EXPECT_EQ(window->btn->width(), 460 - 50);
    EXPECT_EQ(window->btn->height(), 70);
    // 70 px of button and a 20 px margin below it leave y 650; across, 25 px stay free on both
    // sides of its 410.
    EXPECT_EQ(window->btn->y(), 740 - 70 - 20);
    EXPECT_EQ(window->btn->x(), 25);
}

TEST_F(TimeSelTest, ConfirmWritesThePickedMomentCancelAndCloseLeaveTheField)
{
    const auto f = field(QStringLiteral("开始"));
    // The 30 seconds are there to be lost: the wheels end at minutes, so confirming an untouched
    // window must give second 0.
    f->setTime(Date(2024, 2, 5, 9, 5, 30));
    auto window = open(*f);
    ASSERT_TRUE(window && window->picker->yearList);

    tapButton(*window, "btn0");
    EXPECT_EQ(fullText(f->time()), "2024-03-05 09:05:00") << "the same moment, seconds 0";
    EXPECT_FALSE(window->visible()) << "hidden, kept for the next opening";

    // Turned, then cancelled.
    ASSERT_EQ(open(*f), window);
    // Moves the month on to 04, a change that cancelling has to throw away.
    stepOn(*window->picker->monthList);
    tapButton(*window, "btn1");
    EXPECT_EQ(textOf(*f, "txt"), "2024-03-05 09:05");
    // Turned, then closed by the window's cross.
    ASSERT_EQ(open(*f), window);
    // Would read 04 if the step cancelled before had stayed on the wheel.
    EXPECT_EQ(shown(*window->picker->monthList), "03") << "each opening turns the wheels to the field";
    stepOn(*window->picker->dateList);
    tapOn(*window->closeBtn);
    advance(600);
    EXPECT_EQ(textOf(*f, "txt"), "2024-03-05 09:05");

    // Turned on three wheels, confirmed.
    ASSERT_EQ(open(*f), window);
    stepOn(*window->picker->monthList);
    stepOn(*window->picker->hourList);
    const auto& minutes = window->picker->minutesList->selector();
    const QPointF row = minutes.localToGlobal(QPointF(100, minutes.height() / 2));
    // Drags the minutes wheel 60 px up from its middle row. Where it comes to rest is not worked
    // out here, so the row is read back afterwards and compared with the field.
    headless().swipe(row, row + QPointF(0, -60), 600);
    advance(3000);
    const QString picked = shown(*window->picker->minutesList);
    tapButton(*window, "btn0");
    EXPECT_EQ(textOf(*f, "txt"), "2024-04-05 10:" + picked);
    // Guards the check above it, which would also hold if the swipe had not moved the wheel from
    // 05.
    EXPECT_NE(picked, "05");
}

// The wheels hold any year a note has: the window never moves a note into another year.
TEST_F(TimeSelTest, AYearOutsideTheUsualRangeIsKept)
{
    const auto f = field(QStringLiteral("结束"));
    for (const int year : {1985, 1900, 1850, 2029, 2030, 2035, 2150}) {
        SCOPED_TRACE(year);
        f->setTime(Date(year, 6, 4, 8, 30));
        // The same field and its kept window serve the whole list, so the year wheel has to follow
        // jumps such as 1850 to 2029.
        const auto window = open(*f);
        ASSERT_TRUE(window && window->picker->yearList);
        EXPECT_EQ(shown(*window->picker->yearList), QString::number(year));
        tapButton(*window, "btn0");
        EXPECT_EQ(f->time().fullYear(), year);
        EXPECT_EQ(textOf(*f, "txt"), QString::number(year) + "-07-04 08:30");
    }
}

// Each field has its own window: the start may go past the end, and neither touches the other.
TEST_F(TimeSelTest, TwoFieldsPickApartAndTheStartMayPassTheEnd)
{
    const auto start = field(QStringLiteral("开始"), 5);
    // The first field ends at 5 + 230 = 235, so a second one at 245 leaves a gap and a tap cannot
    // land on the wrong one.
    const auto end = field(QStringLiteral("结束"), 245);
    start->setTime(Date(2024, 2, 5, 9, 0));
    end->setTime(Date(2024, 2, 5, 10, 0));

    const auto startWindow = open(*start);
    ASSERT_TRUE(startWindow);
    // Three steps take the start from 9 to 12, two hours past the end at 10.
    for (int i = 0; i < 3; ++i)
        stepOn(*startWindow->picker->hourList);
    tapButton(*startWindow, "btn0");
    EXPECT_EQ(textOf(*start, "txt"), "2024-03-05 12:00");
    EXPECT_EQ(textOf(*end, "txt"), "2024-03-05 10:00") << "the end is not compared nor moved";

    const auto endWindow = open(*end);
    ASSERT_TRUE(endWindow);
    EXPECT_NE(endWindow, startWindow);
    EXPECT_EQ(shown(*endWindow->picker->hourList), "10");
    tapButton(*endWindow, "btn1");
    ASSERT_EQ(open(*start), startWindow);
    // The end's window was opened and cancelled in between; a shared wheel would now show 10.
    EXPECT_EQ(shown(*startWindow->picker->hourList), "12");
    tapButton(*startWindow, "btn1");

    // An all-day start stays all-day through an untouched window; a timed one keeps its time.
    start->setTime(Date(2024, 2, 5));
    // A start at midnight is written as a bare date. Confirming must leave hour and minute at 0,
    // or the text would gain a time part as the end's does below.
    tapButton(*open(*start), "btn0");
    EXPECT_EQ(calendar::XmlObj::toDateString(start->time()), "2024-3-5");
    tapButton(*open(*end), "btn0");
    EXPECT_EQ(calendar::XmlObj::toDateString(end->time()), "2024-3-5-10-0");
}

TEST_F(TimeSelTest, Screenshot)
{
    const auto f = field(QStringLiteral("开始"));
    f->setTime(Date(2025, 2, 5, 9, 5));
    ASSERT_TRUE(open(*f));
    // The button labels centre themselves a moment later.
    advance(100);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("datapickerpanel_window.png")));
    const QImage shot(QDir(platform::HeadlessStage::artifactsFolder())
                          .filePath(QStringLiteral("datapickerpanel_window.png")));
    // Checks that the picture was written at the stage's size; its content is not compared.
    EXPECT_EQ(shot.size(), QSize(480, 800));
}

} // namespace
