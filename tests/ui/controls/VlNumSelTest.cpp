/*
 * Tests VlNumSel, a wheel of rows that wraps round its records and is turned by finger, by steps
 * or by jumps. A few row renderers are used over and over, so the tests check again and again that
 * each sits where its index puts it and shows the right record. listY is the offset of the list:
 * pulling down raises it and brings earlier records into view. A release either settles on the
 * nearest whole row or flings on first, depending on distance and time. Tests therefore drive the
 * clock along with the pointer, and call rest() before they read a final position.
 */
#include "ui/controls/VlNumSel.h"

#include "_public/_net/ShippedSkins.h"
#include "phone/ui/DateItemLibSkin.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessStageFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using phone::DateItemLibSkin;
using platform::Event;
using platform::Value;
using ui::VlNumSel;

namespace {

// The height of the shipped row "DataItem".
constexpr double kRow = 48;
constexpr double kWheelX = 100;
constexpr double kWheelY = 200;

// Records whose title is their own number, so a row's title tells which record it shows.
Value titles(int count)
{
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        Value record = Value::object();
        record.set(QStringLiteral("title"), QString::number(i));
        list.push(record);
    }
    return list;
}

// Wheels of shipped rows in a holder at (kWheelX, kWheelY).
class VlNumSelTest : public HeadlessStageFixture
{
protected:
    // Done here and not in a constructor, because ASSERT macros return from the function and need
    // one that returns void. If the skins fail to load, the test body does not run.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(skins.load());
        holder->setX(kWheelX);
        holder->setY(kWheelY);
        stage().addChild(holder);
    }

    std::shared_ptr<VlNumSel> wheel(int records, int visible = 3, double limitTime = 0.5,
                                    double tweenTime = 0.5)
    {
        auto made = platform::make<VlNumSel>(phone::listItemClass<DateItemLibSkin>(), visible, 110, limitTime,
                                             tweenTime);
        // The wheel gets its parent before its data, in the order that a wheel with a mask made by
        // the caller depends on.
        holder->addChild(made);
        made->setData(titles(records));
        // Listens after the first data, so changed counts just what the test itself causes. The
        // connections are kept in a list, which tests that make several wheels clear between them.
        changes.emplace_back(made->on(Event::CHANGE, [this](Event&) { ++changed; }));
        return made;
    }

    // A drag on the wheel by dy in steps over ms, each step followed by a frame.
    void drag(double dy, double ms, int steps = 4)
    {
        const double x = kWheelX + 55;
        const double y = kWheelY + 1.5 * kRow;
        headless().press(x, y);
        for (int i = 1; i <= steps; ++i) {
            headless().move(x, y + dy * i / steps);
            advance(ms / steps);
        }
        headless().release(x, y + dy);
    }

    // Longer than the longest fling used here, which takes 2 s.
    void rest() { advance(2500); }

    static std::vector<std::shared_ptr<DateItemLibSkin>> rows(const VlNumSel& w)
    {
        std::vector<std::shared_ptr<DateItemLibSkin>> found;
        for (const auto& child : w.children())
            found.push_back(std::dynamic_pointer_cast<DateItemLibSkin>(child));
        return found;
    }

    // The titles of the rows from the top of the view down, as far as they show.
    static QStringList shown(const VlNumSel& w)
    {
        auto list = rows(w);
        // Renderers are reused, so their order as children need not be their order on screen.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
        QStringList titles;
        for (const auto& row : list) {
            // Rows that merely touch the edge do not count: in a view of 144 px a row at -48 ends
            // at 0 and one at 144 starts below it, and both are left out.
            if (row->y() + kRow > 0 && row->y() < w.height())
                titles.append(row->data().get(QStringLiteral("title")).toString());
        }
        return titles;
    }

    // Every renderer sits where its index puts it, shows the record of its index, and together they
    // cover the view without a gap.
    static void expectPlaced(const VlNumSel& w, int records)
    {
        auto list = rows(w);
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a->index() < b->index(); });
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& row = list[i];
            EXPECT_DOUBLE_EQ(row->y(), row->index() * kRow + w.listY());
            // The remainder of a negative index is negative in C++, so the count is added and the
            // remainder taken again: index -1 of 40 records gives -1, then 39.
            const int record = ((row->index() % records) + records) % records;
            EXPECT_EQ(row->data().get(QStringLiteral("title")).toString(), QString::number(record));
            if (i > 0) {
                EXPECT_EQ(row->index(), list[i - 1]->index() + 1) << "one run of indexes";
            }
        }
        EXPECT_LE(list.front()->y(), 0) << "the top covered";
        EXPECT_GE(list.back()->y() + kRow, w.height()) << "the bottom covered";
    }

    skintest::ShippedSkins skins;
    std::shared_ptr<platform::Container> holder = platform::make<platform::Container>();
    // Counts the CHANGE events of the wheels made by wheel(); tests set it back to 0 where they
    // need a fresh count.
    int changed = 0;
    std::vector<platform::ScopedConnection> changes;
};

TEST_F(VlNumSelTest, DataMakesTheVisibleRowsAndTwoMore)
{
    const auto w = wheel(40);
    // Three visible rows and two spare ones, so that a list standing between rows still fills the
    // view.
    EXPECT_EQ(w->numChildren(), 5);
    EXPECT_EQ(w->width(), 110);
    EXPECT_EQ(w->height(), 3 * kRow);
    EXPECT_EQ(w->scrollRect(), QRectF(0, 0, 110, 3 * kRow)) << "clipped to its rows";
    EXPECT_EQ(shown(*w), QStringList({"0", "1", "2"}));
    EXPECT_EQ(w->currentIndex(), 0);
    EXPECT_EQ(w->centerIndex(), 1);
    expectPlaced(*w, 40);

    w->setWidth(300);
    w->setHeight(10);
    EXPECT_EQ(w->width(), 110) << "set by the constructor only";
    EXPECT_EQ(w->height(), 3 * kRow);

    // Fewer records than renderers repeat; no records give empty rows.
    w->setData(titles(2));
    EXPECT_EQ(shown(*w), QStringList({"0", "1", "0"}));
    w->setData(Value::null());
    EXPECT_EQ(w->numChildren(), 5);
    EXPECT_TRUE(rows(*w)[0]->data().isNull());
    EXPECT_EQ(w->currentIndex(), 0);
    EXPECT_TRUE(w->centerData().isNull());
    // Neither this jump nor the two replacements of the data above sends a CHANGE, as the count is
    // still 0.
    w->setCurrentIndex(3);
    EXPECT_EQ(changed, 0) << "nothing to jump to";
}

TEST_F(VlNumSelTest, StepsWrapAroundTheRecords)
{
    // With one visible row the wheel has three renderers for three records, so a wrap shows at the
    // third step.
    const auto w = wheel(3, 1);
    std::vector<int> indexes;
    for (int step = 0; step < 3; ++step) {
        w->nextItem();
        // A step is animated; the index is read after it has come to rest.
        rest();
        indexes.push_back(w->currentIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(changed, 3);
    w->prevItem();
    rest();
    EXPECT_EQ(w->currentIndex(), 2);
    EXPECT_EQ(shown(*w), QStringList{"2"});
}

TEST_F(VlNumSelTest, JumpsPutARecordInTheTopOrTheMiddleRow)
{
    const auto w = wheel(12);
    // Any whole number is taken round the records: -1 of 12 is record 11, and 25 further down is
    // record 1. A jump needs no time to pass.
    w->setCurrentIndex(-1);
    EXPECT_EQ(shown(*w), QStringList({"11", "0", "1"}));
    EXPECT_EQ(w->currentIndex(), 11);
    EXPECT_EQ(w->centerIndex(), 0);
    EXPECT_EQ(changed, 1);

    changed = 0;
    w->setCenterIndex(5);
    // A jump by the centre sends CHANGE twice, where one by the top row sends it once, so a
    // listener has to bear a repeat.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(shown(*w), QStringList({"4", "5", "6"}));
    EXPECT_EQ(w->currentData().get(QStringLiteral("title")).toString(), "4");
    EXPECT_EQ(w->centerData().get(QStringLiteral("title")).toString(), "5");
    // The top row is the one before the centre, so centring record 0 wraps the top back to 11.
    w->setCenterIndex(0);
    EXPECT_EQ(w->currentIndex(), 11);
    w->setCurrentIndex(25);
    EXPECT_EQ(w->currentIndex(), 1);
    expectPlaced(*w, 12);
}

// With 48 px rows: where a release comes to rest, in rows down from the start.
TEST_F(VlNumSelTest, AReleaseFlingsOrSettlesOnAWholeRow)
{
    struct Case
    {
        const char* name;
        double dy;
        double ms;
        int restRow;
        double limitTime = 0.5;
        double tweenTime = 0.5;
    };
    // Rest is listY plus the way flung, over 48, rounded. The first row gives 200 + 100 = 300, or
    // 6.25 rows, so 6; its twin upwards gives -6.25, so -6. "long slow push" has 400 / 800 = 0.5,
    // which is not below the limit of 0.5, so it does not fling: 200 / 48 = 4.17 gives 4.
    const std::vector<Case> cases = {
        // 200 px in 200 ms: 200 / 800 = 0.25, a speed of 200 / 0.25 / 4 = 200, 100 px on.
        {"long quick push", 200, 200, 6},
        {"long push up", -200, 200, -6},
        {"long slow push", 200, 400, 4},
        // 60 px in 50 ms: 50 / 120 < 0.5, 36 px per second for 0.5 s.
        {"short quick push", 60, 50, 2},
        {"short slow push", 60, 70, 1},
        // -2.5 rows: halves go up.
        {"half a row short", -120, 500, -2},
        {"picker: long quick push", 200, 200, 13, 0.6, 2},
        // 450 / 800 < 0.6: 44 px per second for 2 s.
        {"picker: 100 px in 450 ms", 100, 450, 4, 0.6, 2},
        {"picker: 100 px in 500 ms", 100, 500, 2, 0.6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = wheel(40, 3, c.limitTime, c.tweenTime);
        changed = 0;
        drag(c.dy, c.ms);
        // Read before more time passes: the release itself does not move the list.
        EXPECT_EQ(w->listY(), c.dy) << "followed frame by frame";
        rest();
        EXPECT_EQ(w->listY(), c.restRow * kRow);
        // A list pulled down by 6 rows has record -6 at the top, which is 34 of 40.
        EXPECT_EQ(w->currentIndex(), ((-c.restRow % 40) + 40) % 40);
        EXPECT_EQ(changed, 1);
        expectPlaced(*w, 40);
        // The old wheel would lie under the same touches, and its listener would count along with
        // the next one's.
        holder->removeChildren();
        changes.clear();
    }
}

// A wheel drawn grown moves with the finger: 120 stage px on a wheel at twice its size are 60 of its own,
// the short slow push above, and not a fling of 120.
TEST_F(VlNumSelTest, AGrownWheelFollowsTheFingerInItsOwnUnits)
{
    holder->setScaleX(2);
    holder->setScaleY(2);
    const auto w = wheel(40);
    // The press at stage y 272 is 36 px down in the wheel's own units, so it still falls on the
    // wheel.
    drag(120, 70);
    EXPECT_EQ(w->listY(), 60);
    rest();
    EXPECT_EQ(w->listY(), kRow);
    expectPlaced(*w, 40);
}

TEST_F(VlNumSelTest, ATapOrAPushThatEndsWhereItBeganNeverFlings)
{
    const auto w = wheel(40);
    const double x = kWheelX + 55;
    const double y = kWheelY + 70;
    headless().tap(x, y);
    // No time has passed since the tap, so the CHANGE cannot come from an animation.
    EXPECT_EQ(changed, 1) << "settled at once";
    rest();
    EXPECT_EQ(w->listY(), 0);

    headless().press(x, y);
    headless().move(x, y + 40);
    advance(20);
    // The finger was moved quickly, but the way from press to release is 0. That alone counts, so
    // there is nothing to fling and the list returns to 0.
    headless().move(x, y);
    advance(20);
    headless().release(x, y);
    rest();
    EXPECT_EQ(w->listY(), 0) << "back on the row it left";
    EXPECT_EQ(changed, 2);

    // Pushed and released in the millisecond of the press: a long fling, not an endless one.
    headless().press(x, y);
    headless().move(x, y + 50);
    headless().release(x, y + 50);
    rest();
    EXPECT_TRUE(std::isfinite(w->listY()));
    EXPECT_EQ(std::fmod(w->listY(), kRow), 0);
    expectPlaced(*w, 40);
}

TEST_F(VlNumSelTest, APressDuringAFlingStopsItWhereItIs)
{
    const auto w = wheel(40);
    drag(200, 200);
    advance(100);
    const double caught = w->listY();
    // Makes sure the fling is really under way: it has left the 200 px of the drag and not yet
    // gone past 300.
    ASSERT_GT(caught, 200);
    ASSERT_LT(caught, 300);
    const double x = kWheelX + 55;
    headless().press(x, kWheelY + 70);
    // Twice as long as the whole fling, so one that still ran under the finger would show. No
    // CHANGE is sent either, as the wheel has not settled.
    advance(1000);
    EXPECT_EQ(w->listY(), caught);
    EXPECT_EQ(changed, 0);
    headless().release(x, kWheelY + 70);
    rest();
    // Nearest row with halves going up: caught at 250 is 5.2 rows, which settles at 5, or 240 px.
    EXPECT_EQ(w->listY(), std::floor(caught / kRow + 0.5) * kRow) << "settled from there";
}

// A fast fling passes several turns of the five renderers in one frame; each frame still shows
// every row in its place.
TEST_F(VlNumSelTest, AFastFlingKeepsEveryRowInItsPlace)
{
    // Both directions, as one of them runs through negative indexes.
    for (const double dy : {300.0, -300.0}) {
        SCOPED_TRACE(dy);
        const auto w = wheel(40);
        // A single step of 10 ms makes the push very quick: 10 / 800 = 0.0125 gives a speed of 300
        // / 0.0125 / 4 = 6000, or 3000 px in the half second.
        drag(dy, 10, 1);
        double last = w->listY();
        double fastest = 0;
        // The fling's half second.
        for (int frame = 0; frame < 30; ++frame) {
            frames(1);
            fastest = std::max(fastest, std::abs(w->listY() - last));
            last = w->listY();
            expectPlaced(*w, 40);
        }
        // Five renderers cover 240 px, so a frame that moves further than this turns the whole set
        // over at least once. Without such a frame the test would pass without trying the case it
        // is for.
        EXPECT_GT(fastest, 5 * kRow) << "the test flings fast enough";
        rest();
        expectPlaced(*w, 40);
        holder->removeChildren();
        changes.clear();
    }
}

TEST_F(VlNumSelTest, AMaskMadeByTheCallerNeedsAParentAtTheFirstData)
{
    int made = 0;
    const auto maker = [&] {
        ++made;
        auto mask = platform::make<platform::Shape>();
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(kWheelX, kWheelY, 110, 3 * kRow);
        mask->graphics().endFill();
        return mask;
    };
    // Made directly and not through wheel(), which would give it a parent and data at once.
    const auto orphan = platform::make<VlNumSel>(phone::listItemClass<DateItemLibSkin>(), 3, 110);
    orphan->createMask = maker;
    // The parent is checked before the maker is called and before rows are added, so a failed call
    // leaves the wheel empty and the same call works once it has a parent.
    EXPECT_THROW(orphan->setData(titles(4)), platform::Error);
    EXPECT_EQ(orphan->numChildren(), 0) << "nothing half built";
    EXPECT_EQ(made, 0);

    holder->addChild(orphan);
    orphan->setData(titles(4));
    ASSERT_TRUE(orphan->mask());
    EXPECT_EQ(orphan->mask()->parent(), holder.get());
    // The mask takes the place of the clipping rectangle that a wheel without a maker gets.
    EXPECT_FALSE(orphan->scrollRect());
    orphan->setData(titles(6));
    EXPECT_EQ(made, 1) << "made once";
}

TEST_F(VlNumSelTest, ATapClicksARowAndADragDoesNot)
{
    const auto w = wheel(40);
    QStringList clicked;
    // As the bottom bar reads it: the record of the row that is the click's target.
    const platform::ScopedConnection clicks = w->on(Event::CLICK, [&](Event& e) {
        if (const auto* row = dynamic_cast<phone::IListItem*>(e.target()))
            clicked.append(row->data().get(QStringLiteral("title")).toString());
    });
    // 72 px down the wheel is the middle of the second row, which shows record 1.
    headless().tap(kWheelX + 55, kWheelY + 1.5 * kRow);
    EXPECT_EQ(clicked, QStringList{"1"});
    rest();
    // The drag starts on the same spot as the tap, so it is the movement that keeps the click from
    // being sent.
    drag(30, 300);
    rest();
    EXPECT_EQ(clicked, QStringList{"1"});
}

TEST_F(VlNumSelTest, FramesTouchOnlyTheWheelAndAnIdleStageNothing)
{
    const auto w = wheel(40);
    platform::Renderer renderer;
    // The first drawing covers the whole stage; doing it now leaves the later calls to report just
    // what has changed.
    renderer.render(stage());
    // The wheel's 110 by 144 px with a margin of 1 px on each side, for edges that are drawn
    // between pixels.
    const QRegion wheelArea(QRect(int(kWheelX) - 1, int(kWheelY) - 1, 112, int(3 * kRow) + 2));
    const auto frame = [&] {
        platform::Clock::advance(1000.0 / 60);
        stage().frame();
        return renderer.render(stage());
    };
    const double x = kWheelX + 55;
    const double y = kWheelY + 70;
    headless().press(x, y);
    EXPECT_FALSE(stage().needsFrame()) << "a finger held still";
    // Six moves of 12 px make 72, a row and a half, so the release below has some way left to
    // settle.
    for (int i = 1; i <= 6; ++i) {
        headless().move(x, y + 12 * i);
        EXPECT_TRUE(stage().needsFrame());
        const QRegion area = frame();
        EXPECT_FALSE(area.isEmpty());
        // Taking the wheel's area away from the redrawn one leaves whatever was drawn outside it,
        // which must be nothing.
        EXPECT_TRUE((area - wheelArea).isEmpty()) << i;
    }
    frame();
    EXPECT_FALSE(stage().needsFrame());
    EXPECT_TRUE(frame().isEmpty());
    headless().release(x, y + 72);
    int spun = 0;
    // Goes on while a frame is asked for or a tween runs, as either can bring more drawing. The
    // limit of 120 frames, 2 s, turns a wheel that never rests into a failure instead of an
    // endless loop.
    while (stage().needsFrame() || platform::Tween::active()) {
        ASSERT_LT(++spun, 120);
        EXPECT_TRUE((frame() - wheelArea).isEmpty());
    }
    EXPECT_TRUE(frame().isEmpty());
    EXPECT_EQ(std::fmod(w->listY(), kRow), 0);
}

} // namespace
