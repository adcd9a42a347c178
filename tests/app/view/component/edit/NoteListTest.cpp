/*
 * Drives the day list of the calendar app through taps, drags and pointer moves on a 480 x 800
 * stage, then checks what is drawn and which screen is on top. The fixture opens one set of notes
 * and makes the mediator; each test then enters through a tap on a day of October and gets the
 * page back from that mediator. The page outlives a return to the home screen, so several tests
 * open a second day to see what carries over from the first.
 */
#include "app/view/component/edit/NoteList.h"

#include "app/view/CalendarPages.h"
#include "calendar/calendar/Grid.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using app::NoteList;
using calendar::NoteBar;

namespace {

constexpr double W = 480;
constexpr double H = 800;

class NoteListTest : public CalendarPages
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base set-up returns from that function alone; the wrapper
        // ends this one too, before it uses a half-built stage.
        ASSERT_NO_FATAL_FAILURE(CalendarPages::SetUp());
        auto sorts = std::make_shared<pugi::xml_document>();
        sorts->load_string(R"(<sort cid="2"><item id="0" title="工作" color="4290104" icon="作"/>)"
                           R"(<item id="1" title="生活" color="13679762" icon="生"/></sort>)");
        calendar::DataManage::getInstance().setSortXML(sorts);
        // The 7th gets a timed note with a category and a monthly repeat without one, whose stored
        // end supplies only the time 20:0. The 9th gets a single note, few enough to fit without
        // scrolling.
        std::vector<Note> notes = {
            {"2026-10-7-9-0", "2026-10-7-10-0", "季度复盘会议", 0x417A6B, "0"},
            {"*-*-7", "2026-1-1-20-0", "倒垃圾", 0x756051},
            {"2026-10-9", "2026-10-9", "看望外婆", 0xD0B892, "1"},
        };
        // On the 21st two notes more than the band above the buttons holds.
        const double step = NoteBar::defaultHeight(NoteBar::Size::Big) + NoteList::SPANCE;
        // The cast drops the part of a bar that would not fit: a quotient of 7.4 means 7 whole
        // bars, so 9 notes are made.
        crowded = int((H - NoteList::kFootRoom) / step) + 2;
        for (int i = 0; i < crowded; ++i)
            notes.push_back({"2026-10-21", "2026-10-21", "事", 0x2E86C1});
        openFile(notes);
        makeMediator();
    }

    // May return null after a recorded failure, since a function with a result cannot use ASSERT;
    // callers check the page before using it.
    std::shared_ptr<NoteList> openDay(int day)
    {
        tapAt(octoberDay(day));
        advance(600);
        const auto page = mediator->noteList();
        EXPECT_TRUE(page && onTop(*page)) << shown().toStdString();
        return page;
    }
    std::shared_ptr<NoteBar> barAt(const NoteList& page, int index) const
    {
        // The cast is unchecked: the index must be that of an existing child, and that child must
        // be a bar.
        return std::static_pointer_cast<NoteBar>(page.barCanvas()->getChildAt(index));
    }

    int crowded = 0;
};

TEST_F(NoteListTest, ADayShowsItsTitleBigBarsAndTheTwoButtons)
{
    const auto page = openDay(7);
    ASSERT_TRUE(page);
    EXPECT_EQ(listed(), (QStringList{"季度复盘会议", "倒垃圾"})) << "the stored note, then the repeat";

    const auto& title = page->header()->titleText;
    EXPECT_TRUE(title->text().startsWith("10-7")) << title->text().toStdString();
    const platform::TextFormat format = title->defaultTextFormat();
    EXPECT_EQ(format.size, NoteList::kTitleSize);
    EXPECT_EQ(format.color, 0x333333u);
    EXPECT_EQ(page->header()->localToGlobal({0, 0}), QPointF(0, 0));

    // The second bar's top is derived from the first bar's real height plus the gap, so the two
    // may neither overlap nor drift apart.
    struct
    {
        int index;
        double stageY;
        bool showsCategory;
    } bars[] = {{0, 50, true}, {1, 50 + barAt(*page, 0)->height() + NoteList::SPANCE, false}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.index);
        const auto bar = barAt(*page, b.index);
        EXPECT_TRUE(bar->isBig());
        // In the month layer an underscore marks continuation rows, later repeats and overflow
        // markers; here even the repeat has a plain name.
        EXPECT_FALSE(bar->name().contains(u'_'));
        const QRectF box = bar->getBounds(&stage());
        EXPECT_EQ(box.left(), 5);
        EXPECT_EQ(bar->width(), W - 10);
        EXPECT_EQ(bar->localToGlobal({0, 0}).y(), b.stageY);
        EXPECT_EQ(bar->sortWid() > 0, b.showsCategory);
        // The prefix is the icon of category 0, which the first note carries; the repeat has no
        // category and so no icon.
        EXPECT_EQ(bar->shownTitle().startsWith("作"), b.showsCategory) << bar->shownTitle().toStdString();
    }

    // Two buttons of 230 px leave 5 px at each edge and 10 px between them: they start at x 5 and
    // 245.
    const double btnWidth = (W - 20) / 2;
    struct
    {
        const std::shared_ptr<component::BtnAdjustable>& button;
        const char* label;
        double x;
    } buttons[] = {{page->newBtn(), "创建", 5}, {page->backBtn(), "返回", W - btnWidth - 5}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.label);
        EXPECT_TRUE(b.button->visible());
        EXPECT_EQ(b.button->label(), b.label);
        EXPECT_EQ(b.button->x(), b.x);
        EXPECT_EQ(b.button->y(), H - 90 - 20);
        EXPECT_NEAR(b.button->getBounds(page.get()).width(), btnWidth, 1);
        EXPECT_NEAR(b.button->getBounds(page.get()).height(), 90, 1);
    }
    EXPECT_FALSE(page->scroller()) << "two bars fit";
}

TEST_F(NoteListTest, BarsThatDoNotFitScrollInTheBandAboveTheButtonsForEveryLaterDay)
{
    auto page = openDay(21);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->barCanvas()->numChildren(), crowded);
    const auto scroller = page->scroller();
    ASSERT_TRUE(scroller);
    const auto& mask = scroller->maskShape();
    EXPECT_EQ(page->barCanvas()->mask(), mask);
    // The band is 630 px high and runs from 50 to 680, ending 10 px above the buttons at 690.
    EXPECT_EQ(mask->getBounds(&stage()), QRectF(0, 50, W, H - 170));
    EXPECT_EQ(scroller->y(), 50);

    drag({240, 500}, {240, 200}, 300);
    advance(1000);
    const double scrolled = page->barCanvas()->y();
    EXPECT_LT(scrolled, 50) << "the bars moved up under the mask";
    const QRectF last = barAt(*page, crowded - 1)->getBounds(&stage());
    // Together with the next check this puts the whole last bar between 50 and 680, not just a
    // part of it.
    EXPECT_GT(last.top(), 50);
    EXPECT_LE(last.bottom(), 50 + (H - 170)) << "the last bar comes into the band";

    tapOn(*page->backBtn());
    advance(1000);
    EXPECT_EQ(shown(), "home");

    page = openDay(9);
    EXPECT_EQ(mediator->noteList(), page) << "made once";
    EXPECT_EQ(page->scroller(), scroller) << "kept for a day whose bars fit";
    EXPECT_EQ(page->barCanvas()->numChildren(), 1);
    // The offset scrolled to on the 21st must not carry over, or this day's only bar could start
    // above the band.
    EXPECT_EQ(page->barCanvas()->y(), 50);
    EXPECT_EQ(page->barCanvas()->mask(), mask);
}

TEST_F(NoteListTest, TheButtonsAndTheBarsLeadOnToTheirScreens)
{
    auto page = openDay(7);
    ASSERT_TRUE(page);
    tapOn(*page->newBtn());
    advance(600);
    EXPECT_EQ(shown(), "editor 2026-10-07..2026-10-07 new");
    history().backRemove();
    advance(1000);
    EXPECT_EQ(shown(), "list 2026-10-07: 季度复盘会议,倒垃圾") << "the day list stays beneath the editor";

    tapOn(*barAt(*page, 1));
    advance(600);
    // The repeat's rule has become the tapped day, while 20:0 comes from the stored end of
    // 2026-1-1.
    EXPECT_EQ(shown(), "editor 2026-10-07..2026-10-07T20:0 倒垃圾") << "the occurrence's own dates";

    history().toHome();
    advance(1000);
    page = openDay(7);
    tapOn(*page->backBtn());
    advance(1000);
    EXPECT_EQ(shown(), "home");
    page = openDay(7);
    EXPECT_EQ(listed(), (QStringList{"季度复盘会议", "倒垃圾"})) << "the same bars again, nothing more";
}

TEST_F(NoteListTest, HoveringABarFadesItsGlossAlone)
{
    // The 21st is used because the check needs a neighbour on both sides of the hovered bar, and
    // the 7th has only two bars.
    const auto page = openDay(21);
    ASSERT_TRUE(page);
    const QPointF over = barAt(*page, 1)->getBounds(&stage()).center();
    headless().move(over.x(), over.y());
    advance(600);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(barAt(*page, i)->gloss()->alpha(), i == 1 ? 0 : 1);
    }
}

TEST_F(NoteListTest, Screenshot)
{
    // Visiting the crowded day first creates the scroller, so the picture shows a shorter day on a
    // page that already has one.
    auto sorted = openDay(21);
    tapOn(*sorted->backBtn());
    advance(1000);
    openFile({
        {"2026-10-7-9-0", "2026-10-7-10-0", "季度复盘会议", 0x417A6B, "0"},
        {"2026-10-7-12-0", "2026-10-7-13-0", "和老同学午餐", 0xD0B892, "1"},
        {"2026-10-7-15-0", "2026-10-7-16-30", "面试：前端工程师", 0x2E86C1, "0"},
        {"2026-10-7", "2026-10-7", "交水电费", 0xFFFFFF},
        {"*-*-7", "2026-1-1-20-0", "倒垃圾", 0x756051},
    });
    const auto page = openDay(7);
    ASSERT_TRUE(page);
    EXPECT_TRUE(headless().screenshot(QStringLiteral("day-list.png")));
}

} // namespace
