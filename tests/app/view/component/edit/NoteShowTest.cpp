#include "app/view/component/edit/NoteShow.h"

#include "app/data/GlobalSet.h"

#include "calendar/calendar/CalendarStage.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/effects/BarEffect.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "calendar/graphics/NoteBar.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "support/ValueBuilders.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <vector>

using app::NoteShow;
using calendar::Grids;
using calendar::NoteBar;
using platform::Date;
using platform::Value;

namespace {

// October 2024 on a 480 x 620 grid: Monday first, the 1st a Tuesday, 30 September leading and 1 to 3
// November trailing; five rows of 68 x 118 cells, row tops 0, 118, 236, 354 and 472.
constexpr int kCell = 68;
constexpr int kRow = 118;

struct Note
{
    const char* start;
    const char* end; // nullptr: the note has no end
    const char* title = "事";
    quint32 color = 0x417A6B;
    const char* sort = "";
    bool lock = false;
};

class NoteShowTest : public CalendarStage
{
protected:
    // As the start-up leaves it: bars are placed at once.
    NoteShowTest() { calendar::Global::getInstance().setUseAnimate(false); }

    // The notes in map order: within one day the first is walked first.
    static Value fileOf(const std::vector<Note>& notes)
    {
        Value map = calendar::XmlObj::createXML(QStringLiteral("file"));
        int id = 0;
        for (const Note& n : notes) {
            Value r = Value::object();
            const QString key = QString::number(++id);
            r.set(QStringLiteral("id"), key);
            r.set(QStringLiteral("i"), id);
            r.set(QStringLiteral("t"), QString::fromUtf8(n.title));
            r.set(QStringLiteral("s"), QString::fromUtf8(n.start));
            if (n.end)
                r.set(QStringLiteral("e"), QString::fromUtf8(n.end));
            r.set(QStringLiteral("col"), double(n.color));
            if (*n.sort)
                r.set(QStringLiteral("so"), QString::fromUtf8(n.sort));
            if (n.lock)
                r.set(QStringLiteral("lo"), QStringLiteral("true"));
            map.set(key, r);
        }
        return map;
    }

    // The layer over a grid of the month, laid out on the grid's "gridShowEnd".
    void show(const Value& file, const Date& month = Date(2024, 9, 1), bool onStage = true, double top = 0)
    {
        calendar::DataManage::getInstance().setMainData(file);
        layer = platform::make<NoteShow>();
        grid = platform::make<Grids>(month);
        grid->setY(top);
        layer->setY(top);
        calendar::Global::getInstance().setCGrid(grid);
        if (onStage) {
            stage().addChild(grid);
            stage().addChild(layer);
        }
        calendar::EventDispatch::getInstance().dispatchEvent(
            calendar::ControlEvent(calendar::ControlEvent::GRID_SHOW_END, false));
    }

    std::shared_ptr<NoteBar> barAt(int index) const
    {
        return std::static_pointer_cast<NoteBar>(layer->barCanvas()->getChildAt(index));
    }

    // "name x,y width" of every bar and marker on the canvas, bottom first.
    QStringList bars() const
    {
        QStringList out;
        for (int i = 0; i < layer->barCanvas()->numChildren(); ++i) {
            const auto b = barAt(i);
            out << QStringLiteral("%1 %2,%3 %4").arg(b->name()).arg(b->x()).arg(b->y()).arg(b->width());
        }
        return out;
    }

    // The top of slot k of a cell in row r, as the layer puts bars there.
    int slot(int row, int k) const
    {
        return int(row * kRow + Grids::TOP + layer->titleRoom() + NoteShow::LACUNA) +
               k * int(layer->barHeight(NoteShow::BarSize::Normal));
    }
    static QString bar(const QString& name, int x, int y, int width)
    {
        return QStringLiteral("%1 %2,%3 %4").arg(name).arg(x).arg(y).arg(width);
    }

    std::shared_ptr<Grids> grid;
    std::shared_ptr<NoteShow> layer;
};

TEST_F(NoteShowTest, BarsStackContinueAndOverflowInWalkOrder)
{
    show(fileOf({
        {"2024-10-3", "2024-10-8", "国庆出游"},          // 1: Thursday to Tuesday, two rows
        {"2024-10-9", "2024-10-9", "一"},                  // 2 to 6: five notes of one day
        {"2024-10-9", "2024-10-9", "二"},
        {"2024-10-9", "2024-10-9", "三"},
        {"2024-10-9", "2024-10-9", "四"},
        {"2024-10-9", "2024-10-9", "五"},
        {"2024-10-15-9-0", "2024-10-15-10-30", "牙医"},   // 7: timed, one cell
        {"2024-9-30", "2024-10-1", "交接"},                // 8: from the leading cell
        {"2024-10-30", "2024-11-2", "出差"},               // 9: into the trailing cells
        {"2024-10-4", "2024-10-5", "值班"},                // 10: walked before 1, so it sits above it
        {"2024-10-22-8-0", nullptr, ""},                   // 11: no end, no title
        {"2024-11-20", "2024-11-21", "太晚"},              // 12: nothing shown that late
    }));
    ASSERT_GT(layer->barHeight(NoteShow::BarSize::Normal), 0);
    // Bars begin below the cells' title line, never over the day and its label.
    const auto oct1 = grid->getGrid(2024, 9, 1);
    EXPECT_GE(slot(0, 0) - Grids::TOP, oct1->titleText->y() + oct1->titleText->textHeight());
    // The walk: 30 October (index 0), 22nd, 15th, 9th (3 to 7), 4th (8), 3rd (9), 30 September (10).
    const QStringList expected = {
        bar("n0", 2 * kCell + 3, slot(4, 0), 4 * kCell - 6),
        bar("n1", kCell + 3, slot(3, 0), kCell - 6),
        bar("n2", kCell + 3, slot(2, 0), kCell - 6),
        bar("n3", 2 * kCell + 3, slot(1, 0), kCell - 6),
        bar("n4", 2 * kCell + 3, slot(1, 1), kCell - 6),
        bar("n5", 2 * kCell + 3, slot(1, 2), kCell - 6),
        bar("n6", 2 * kCell + 3, slot(1, 3), kCell - 6),
        // The fifth finds no room: the cell of the 9th shows "..", 18 px at its top right.
        bar("n_99", 3 * kCell - 20, kRow + int(Grids::TOP), 20),
        bar("n8", 4 * kCell + 3, slot(0, 0), 2 * kCell - 6),
        // The continuation row takes its place before its first row does.
        bar("n9_", 3, slot(1, 0), 2 * kCell - 6),
        bar("n9", 3 * kCell + 3, slot(0, 1), 4 * kCell - 6),
        bar("n10", 3, slot(0, 0), 2 * kCell - 6),
    };
    EXPECT_EQ(bars(), expected);
    EXPECT_TRUE(layer->moreBut());
    EXPECT_EQ(calendar::BarEffect::yCatch().size(), expected.size() - 1);
    // The note without end stands on its start day under its date.
    EXPECT_EQ(barAt(1)->titleText()->text(), QStringLiteral("10-22"));
    EXPECT_EQ(barAt(7)->titleText()->text(), QStringLiteral(".."));
}

// Moving only the start past the end is not refused by the editor: the note still shows on its start day.
TEST_F(NoteShowTest, ANoteEndingBeforeItsStartStandsOnItsStartDay)
{
    show(fileOf({{"2024-10-16", "2024-10-9", "改期"}, {"2024-10-17-9-0", "2024-10-17-8-0", "早"}}));
    const QStringList expected = {
        bar("n0", 3 * kCell + 3, slot(2, 0), kCell - 6),
        bar("n1", 2 * kCell + 3, slot(2, 0), kCell - 6),
    };
    EXPECT_EQ(bars(), expected);
}

TEST_F(NoteShowTest, ANoteThatStartedLongBeforeTheMonthShowsFromItsFirstShownDay)
{
    show(fileOf({
        {"2024-9-10", "2024-10-5", "长假"},
        {"2024-9-10", "2024-9-20", "九月"}, // over before the first shown day
        {"2021-3-1", "2027-3-1", "三年"},   // across years: every row of the grid
    }));
    const QStringList expected = {
        bar("n0", 3, slot(0, 0), 6 * kCell - 6),
        bar("n1_", 3, slot(1, 0), 7 * kCell - 6),
        bar("n1__", 3, slot(2, 0), 7 * kCell - 6),
        bar("n1___", 3, slot(3, 0), 7 * kCell - 6),
        bar("n1____", 3, slot(4, 0), 7 * kCell - 6),
        bar("n1", 3, slot(0, 1), 7 * kCell - 6),
    };
    EXPECT_EQ(bars(), expected);
}

TEST_F(NoteShowTest, ContinuationRowsAreCountedNotBoundByTheNameLength)
{
    // A hundred notes walked first give the long note the name "n100".
    std::vector<Note> notes{{"2024-10-5", "2024-11-11", "长"}};
    notes.insert(notes.end(), 100, Note{"2024-11-10", "2024-11-10"});
    const Value file = fileOf(notes);
    show(file);
    const QStringList expected = {
        bar("n100_", 3, slot(1, 0), 7 * kCell - 6),   bar("n100__", 3, slot(2, 0), 7 * kCell - 6),
        bar("n100___", 3, slot(3, 0), 7 * kCell - 6), bar("n100____", 3, slot(4, 0), 7 * kCell - 6),
        bar("n100", 5 * kCell + 3, slot(0, 0), 2 * kCell - 6),
    };
    EXPECT_EQ(bars(), expected);
}

TEST_F(NoteShowTest, ACellKeepsItsMarkerWhenALaterBarFits)
{
    show(fileOf({
        {"2024-10-17", "2024-10-17"},
        {"2024-10-17", "2024-10-17"},
        {"2024-10-17", "2024-10-17"},
        {"2024-10-17", "2024-10-17"},
        {"2024-10-16", "2024-10-17", "被挤掉"}, // every slot of the 17th is taken: hidden
        {"2024-10-16", "2024-10-16", "后来"},   // fits into the 16th
    }));
    const QStringList shown = bars();
    EXPECT_TRUE(shown.contains(bar("n5", 2 * kCell + 3, slot(2, 0), kCell - 6))) << shown.join(u'\n').toStdString();
    // The hidden note is still told of in its cell.
    EXPECT_TRUE(shown.contains(bar("n_916", 3 * kCell - 20, 2 * kRow + int(Grids::TOP), 20)))
        << shown.join(u'\n').toStdString();
}

struct MarkerCase
{
    Date month;
    const char* day;
    Date cellDay;
    const char* name;
};

TEST_F(NoteShowTest, MarkersStandAtTheirCellsAcrossTheTurnOfTheYear)
{
    const MarkerCase cases[] = {
        // A leading cell of January: December of the year before.
        {Date(2025, 0, 1), "2024-12-30", Date(2024, 11, 30), "n_1130"},
        // A trailing cell of December: January of the next year.
        {Date(2024, 11, 1), "2025-1-2", Date(2025, 0, 2), "n_02"},
    };
    for (const MarkerCase& c : cases) {
        const Value file = fileOf(std::vector<Note>(6, Note{c.day, c.day}));
        show(file, c.month);
        const auto cell = grid->getGrid(c.cellDay.fullYear(), c.cellDay.month(), c.cellDay.date());
        ASSERT_TRUE(cell) << c.name;
        const QString marker = bar(QString::fromUtf8(c.name), int(cell->x() + cell->width() - 20),
                                   int(cell->y() + Grids::TOP), 20);
        EXPECT_TRUE(bars().contains(marker)) << c.name << bars().join(u'\n').toStdString();
    }
}

TEST_F(NoteShowTest, ALayoutOffTheStageStacksByTheStyleHeight)
{
    show(fileOf({{"2024-10-9", "2024-10-9"}, {"2024-10-9", "2024-10-9"}, {"2024-10-9", "2024-10-9"}}),
         Date(2024, 9, 1), false);
    EXPECT_EQ(bars(), (QStringList{bar("n0", 2 * kCell + 3, slot(1, 0), kCell - 6),
                                   bar("n1", 2 * kCell + 3, slot(1, 1), kCell - 6),
                                   bar("n2", 2 * kCell + 3, slot(1, 2), kCell - 6)}));
    EXPECT_EQ(layer->barHeight(NoteShow::BarSize::Normal), NoteBar::defaultHeight(NoteBar::Size::Normal));
}

TEST_F(NoteShowTest, TapsReachTheGridInMonthModeAndTheBarsInTheFourDayView)
{
    show(fileOf({{"2024-10-2", "2024-10-2", "开会"}}));
    std::vector<QString> opened;
    const platform::ScopedConnection heard = calendar::EventDispatch::getInstance().on<calendar::NoteShowEvent>(
        calendar::NoteShowEvent::SHOW_NOTE, [&](calendar::NoteShowEvent& e) { opened.push_back(e.xmlData()->title); });
    const auto tapBar = [this] {
        const QPointF middle = barAt(0)->localToGlobal(QPointF(barAt(0)->width() / 2, barAt(0)->height() / 2));
        tap(middle.x(), middle.y());
    };
    EXPECT_FALSE(barAt(0)->isBig());
    tapBar();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains(QStringLiteral("selectDate 2024-10-02..2024-10-02"))) << log.join(u',').toStdString();

    grid->setShowDate(arrayOf({Value::number(1), Value::number(2), Value::number(3), Value::number(4)}));
    ASSERT_EQ(layer->barCanvas()->numChildren(), 1);
    EXPECT_TRUE(barAt(0)->isBig());
    EXPECT_EQ(barAt(0)->height(), NoteBar::defaultHeight(NoteBar::Size::Big));
    tapBar();
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("开会")});
    // The pointer over the bar faded its gloss.
    advance(600);
    EXPECT_EQ(barAt(0)->gloss()->alpha(), 0);
}

TEST_F(NoteShowTest, RefreshLaysOutAgainFromNothing)
{
    show(fileOf({{"2024-10-2", "2024-10-2", "开会"}}));
    const auto before = barAt(0);
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::CalendarDataEvent(calendar::CalendarDataEvent::REFRESH, {}));
    ASSERT_EQ(layer->barCanvas()->numChildren(), 1);
    EXPECT_NE(barAt(0), before);
    EXPECT_EQ(before->parent(), nullptr);
    layer->clearBar();
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(NoteShowTest, RepeatOccurrencesShareTheirNotesKey)
{
    // Weekly at nine from the 1st: 1, 8, 15, 22 and 29 October and 1 November are shown.
    show(fileOf({{"*-*-1/7~31", "2024-1-1-9-0", "晨跑"}}));
    QStringList names;
    for (int i = 0; i < layer->barCanvas()->numChildren(); ++i)
        names << barAt(i)->name();
    names.sort();
    EXPECT_EQ(names, (QStringList{"n0", "n0_", "n0__", "n0___", "n0____", "n0_____"}));
}

// About sixty notes of a real month: spans across week rows, timed notes, repeats, a locked note,
// light and dark colours, categories; drawn with the shipped style at a small and a large phone size.
TEST_F(NoteShowTest, AFullMonthReadsWellAtPhoneSizes)
{
    auto sorts = std::make_shared<pugi::xml_document>();
    sorts->load_string(R"(<sort cid="2"><item id="0" title="工作" color="12468143" icon="作"/>)"
                       R"(<item id="1" title="生活" color="9123652" icon="生"/></sort>)");
    calendar::DataManage::getInstance().setSortXML(sorts);
    const std::vector<Note> month = {
        {"2024-9-28", "2024-10-2", "国庆前后值班", 0x756051},
        {"2024-10-1", "2024-10-7", "国庆假期", 0xC0392B},
        {"2024-10-1-9-0", "2024-10-1-10-0", "升旗", 0xFF0000},
        {"2024-10-2", "2024-10-2", "看望外婆", 0xD0B892, "1"},
        {"2024-10-3-14-0", "2024-10-3-15-30", "电影", 0x2E86C1},
        {"2024-10-4", "2024-10-4", "洗车", 0xF4D03F},
        {"2024-10-5", "2024-10-5", "朋友婚礼", 0xE91E63, "1"},
        {"2024-10-6", "2024-10-6", "整理照片", 0xAED6F1},
        {"2024-10-8-9-0", "2024-10-8-12-0", "季度复盘会议", 0x417A6B, "0"},
        {"2024-10-8", "2024-10-8", "交水电费", 0xFFFFFF},
        {"2024-10-8-15-0", "2024-10-8-16-0", "面试", 0x8E44AD, "0"},
        {"2024-10-8-17-0", "2024-10-8-18-0", "健身", 0x27AE60},
        {"2024-10-8-19-0", "2024-10-8-20-0", "读书会", 0xF39C12},
        {"2024-10-9", "2024-10-11", "出差上海", 0x1A5276, "0"},
        {"2024-10-10", "2024-10-10", "密码本", 0x333333, "", true},
        {"2024-10-10-12-0", "2024-10-10-13-0", "午餐", 0xF5B7B1},
        {"2024-10-11-10-0", "2024-10-11-11-0", "客户拜访", 0x117A65, "0"},
        {"2024-10-12", "2024-10-13", "周末露营", 0x52BE80, "1"},
        {"2024-10-14", "2024-10-14", "提交报告", 0xB03A2E, "0"},
        {"2024-10-15", "2024-10-15", "体检", 0x5DADE2},
        {"2024-10-15-18-0", "2024-10-15-19-0", "家长会", 0xA569BD},
        {"2024-10-16", "2024-10-16", "生日", 0xFADBD8},
        {"2024-10-16-9-0", "2024-10-16-9-30", "早会", 0x417A6B, "0"},
        {"2024-10-17", "2024-10-22", "项目冲刺", 0x2874A6, "0"},
        {"2024-10-17", "2024-10-17", "取快递", 0xF7DC6F},
        {"2024-10-18", "2024-10-18", "还书", 0x85C1E9},
        {"2024-10-19", "2024-10-19", "爬山", 0x229954, "1"},
        {"2024-10-20", "2024-10-20", "大扫除", 0xD5DBDB},
        {"2024-10-21-10-0", "2024-10-21-11-0", "需求评审", 0x6C3483, "0"},
        {"2024-10-22", "2024-10-22", "交房租", 0xE74C3C},
        {"2024-10-23", "2024-10-23", "霜降", 0x85929E},
        {"2024-10-23-20-0", "2024-10-23-21-0", "羽毛球", 0x16A085},
        {"2024-10-24", "2024-10-25", "培训", 0x1F618D, "0"},
        {"2024-10-24", "2024-10-24", "程序员节", 0x000000},
        {"2024-10-25-15-0", "2024-10-25-16-0", "牙医复诊", 0xF0B27A},
        {"2024-10-26", "2024-10-26", "音乐会", 0x7D3C98, "1"},
        {"2024-10-27", "2024-10-27", "陪孩子上课", 0xF9E79F, "1"},
        {"2024-10-28", "2024-11-1", "年度预算", 0x0E6655, "0"},
        {"2024-10-28", "2024-10-28", "报销", 0xFDEBD0},
        {"2024-10-29", "2024-10-29", "部门聚餐", 0xDC7633},
        {"2024-10-30", "2024-10-30", "缴纳社保", 0x5499C7},
        {"2024-10-31", "2024-10-31", "万圣节", 0xE67E22},
        {"2024-11-1", "2024-11-1", "月初计划", 0x417A6B},
        {"2024-11-2", "2024-11-3", "短途旅行", 0x48C9B0, "1"},
        {"2024-10-9", "2024-10-9", "重阳节", 0xCA6F1E},
        {"2024-10-9-14-0", "2024-10-9-15-0", "周会", 0x417A6B, "0"},
        {"2024-10-9-16-0", "2024-10-9-17-0", "代码评审", 0x884EA0, "0"},
        {"2024-10-9-18-0", "2024-10-9-19-0", "瑜伽", 0xA3E4D7},
        {"2024-10-9-20-0", "2024-10-9-21-0", "夜跑", 0x1ABC9C},
        {"2024-10-14-9-0", nullptr, ""},
        {"2024-10-18-20-0", "2024-10-18-21-0", "看球", 0x2C3E50},
        {"2024-10-21", "2024-10-21", "", 0xFFF59D},
        {"2024-10-26-10-0", "2024-10-26-11-0", "理发", 0xBB8FCE},
        {"2024-10-29-9-0", "2024-10-29-10-0", "周报", 0x417A6B, "0"},
        {"*-*-1/7~31", "2024-1-1-7-30", "晨跑", 0x58D68D},
        {"*-*-15", "2024-1-1", "信用卡还款", 0xC0392B},
        {"*-*-20", "2024-1-1", "发工资", 0xF1C40F},
        {"*-*-5", "2024-1-1", "倒垃圾", 0x7F8C8D},
    };
    struct Size
    {
        int width;
        int height;
    };
    for (const Size size : {Size{480, 800}, Size{1080, 1920}}) {
        resetApp();
        calendar::GetCSS& css = calendar::GetCSS::getInstance();
        bool loaded = false;
        const platform::ScopedConnection done =
            css.on(platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
        css.setCssPath(QStringLiteral("face/default/dvokaStyle.css"));
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        calendar::DataManage::getInstance().setSortXML(sorts);
        calendar::Global::getInstance().setUseAnimate(false);
        app::GlobalSet& set = app::GlobalSet::getInstance();
        set.setScale(unsigned(size.width));
        stage().setSize(size.width, size.height);
        setGridSize(size.width, size.height - set.canvasY - std::ceil(set.renewNum(set.bottomHei)));
        auto paper = platform::make<platform::Shape>();
        paper->graphics().beginFill(0xF7F5F0);
        paper->graphics().drawRect(0, 0, size.width, size.height);
        stage().addChild(paper);
        show(fileOf(month), Date(2024, 9, 1), true, set.canvasY);
        EXPECT_GT(layer->barCanvas()->numChildren(), 50) << size.width;
        // Every bar ends inside the cell it starts in.
        for (int i = 0; i < layer->barCanvas()->numChildren(); ++i) {
            const auto b = barAt(i);
            const auto cell = grid->getGrid(0, 0, 0, QPointF(b->x() + 1, b->y() + 1));
            ASSERT_TRUE(cell) << b->name().toStdString() << " at " << size.width;
            EXPECT_LE(b->y() + b->height(), cell->y() + grid->top() + cell->height()) << b->name().toStdString() << " at " << size.width;
        }
        frames(1);
        EXPECT_TRUE(headless().screenshot(QStringLiteral("note-bars-%1x%2.png").arg(size.width).arg(size.height)));
        stage().removeChildren();
        layer.reset();
        grid.reset();
    }
}

} // namespace
