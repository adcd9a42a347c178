/*
 * Checks the static helpers of MathUtil for fitting a size into limits, padding numbers, time
 * differences, distances, angles, time sums and week names. The tests share no state; the larger
 * ones walk a table that pairs inputs with exact results. Dates count months from zero, so
 * Date(2024, 0, 3, 12) is noon on 3 January.
 */
#include "_public/_utils/MathUtil.h"

#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using platform::Date;
using platform::Value;
using pub::MathUtil;

namespace {

TEST(MathUtil, LimitSizePicksTheSideByThePicturesOwnShape)
{
    struct Case
    {
        double w, h, limitW, limitH;
        bool toMin, fullArea;
        QPointF expected;
    };
    // One side is set to its limit and the other is scaled by the same factor: for 100x50 filling
    // 200x200 the height's factor is 200 / 50 = 4, so the width becomes 400. toMin turns the
    // choice of side around. A size that equals its limit is scaled even without fullArea: 200x100
    // in 200x300 takes the factor 300 / 100 = 3.
    const std::vector<Case> cases = {
        {100, 50, 200, 200, true, false, {100, 50}},    // fits: unchanged
        {100, 50, 200, 200, true, true, {400, 200}},    // fill: landscape with toMin takes the height,
                                                        // overshoots
        {300, 600, 480, 800, false, true, {400, 800}},  // the app's splash call: portrait takes the height
        {800, 600, 480, 800, false, true, {480, 360}},  // landscape takes the width
        {500, 500, 480, 800, false, true, {480, 480}},  // square counts as landscape
        {600, 1200, 480, 800, true, false, {480, 960}}, // too big: portrait with toMin takes the width
        {200, 100, 200, 300, true, false, {600, 300}},  // touching the limit is not fitting
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::limitSize(c.w, c.h, c.limitW, c.limitH, c.toMin, c.fullArea), c.expected)
            << c.w << "x" << c.h << " in " << c.limitW << "x" << c.limitH;
    }
}

TEST(MathUtil, ReviseGivesTheLeadingIntegerAsTwoDigits)
{
    struct Case
    {
        Value value;
        const char* expected;
    };
    // Reading stops at the first character that cannot continue the integer, so "0x1A" gives 0.
    // Padding only adds a zero and never cuts: 2024 keeps its four digits.
    const std::vector<Case> cases = {
        {0, "00"},      {7, "07"},      {59, "59"},      {12, "12"},       {7.9, "07"},
        {2024, "2024"}, {"3", "03"},    {" 8 点", "08"}, {"+4", "04"},     {"15:30", "15"},
        {"0x1A", "00"}, {"abc", "NaN"}, {"", "NaN"},     {Value(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtil::revise(c.value), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString();
}

TEST(MathUtil, TimeBetweenGivesTotalsNotRemainders)
{
    struct Case
    {
        Date from, to;
        std::array<qint32, 3> expected;
    };
    // Each total is from minus to, cut towards zero: two and a half days give 2 days, 60 hours and
    // 3600 minutes, and the swapped pair gives -2 days, not -3. An invalid date gives zeros.
    const std::vector<Case> cases = {
        {Date(2024, 0, 3, 12), Date(2024, 0, 1), {2, 60, 3600}},
        {Date(2024, 0, 1), Date(2024, 0, 3, 12), {-2, -60, -3600}},
        {Date(2024, 0, 1, 1, 30), Date(2024, 0, 1), {0, 1, 90}},
        {Date(2024, 0, 1, 0, 0, 59, 999), Date(2024, 0, 1), {0, 0, 0}},
        {Date(std::nan("")), Date(2024, 0, 1), {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtil::timeBetween(c.from, c.to), c.expected) << c.from.toString().toStdString();
}

TEST(MathUtil, PointBetweenTakesBothXFirst)
{
    // The order is x1, x2, y1, y2, so the sides are 3 and 4 and the distance is 5.
    EXPECT_DOUBLE_EQ(MathUtil::pointBetween(1, 4, 1, 5), 5);
    EXPECT_DOUBLE_EQ(MathUtil::pointBetween(3, 0), 3);
}

TEST(MathUtil, PointAngleInScreenCoordinates)
{
    struct Case
    {
        double x2, y2; // seen from (0, 0), y downwards
        double fromX, fromY;
    };
    // Both angles grow counterclockwise, fromX starting at the right and fromY at the top. The
    // starting direction itself is 360, not 0.
    const std::vector<Case> cases = {
        {0, -10, 90, 360},  // straight up
        {10, -10, 45, 315}, // up right
        {10, 0, 360, 270},  // straight right
        {10, 10, 315, 225}, // down right
        {0, 10, 270, 180},  // straight down
        {-10, 10, 225, 135}, {-10, 0, 180, 90}, {-10, -10, 135, 45},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtil::pointAngle(0, c.x2, 0, c.y2), c.fromX, 1e-9) << c.x2 << "," << c.y2;
        EXPECT_NEAR(MathUtil::pointAngle(0, c.x2, 0, c.y2, false), c.fromY, 1e-9) << c.x2 << "," << c.y2;
    }
    EXPECT_TRUE(std::isnan(MathUtil::pointAngle(3, 3, 4, 4)));
}

TEST(MathUtil, TimeAddCountsSecondsOnlyWhenBothHaveThem)
{
    struct Case
    {
        QList<double> start, length;
        std::array<double, 3> expected;
    };
    // In the second case 30 + 45 seconds make 75, so one minute is carried and 15 seconds stay. In
    // the third only one side has seconds, and its 30 are dropped.
    const std::vector<Case> cases = {
        {{1, 30}, {2, 45}, {4, 15, 0}},
        {{23, 0, 30}, {2, 0, 45}, {25, 1, 15}}, // hours do not wrap
        {{1, 0, 30}, {0, 30}, {1, 30, 0}},
        {{-1, 0}, {0, 30}, {0, 30, 0}}, // the size of a negative sum
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtil::timeAdd(c.start, c.length), c.expected);
    EXPECT_TRUE(std::isnan(MathUtil::timeAdd({1}, {2, 0})[0]));
}

TEST(MathUtil, SetWeekNamesSundayFirst)
{
    const char* names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(MathUtil::setWeek(day), QString::fromUtf8(names[day]));
    EXPECT_EQ(MathUtil::setWeek(7), std::nullopt);
    EXPECT_EQ(MathUtil::setWeek(-1), std::nullopt);
}

} // namespace
