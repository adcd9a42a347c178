/*
 * Checks how path data in the SVG notation becomes graphics commands. Straight and quadratic paths
 * are compared as text through commandText(), cubic ones by computing points on the true curve,
 * and bad data by the message of the Error it throws. Each test walks a table of its own, and its
 * failure messages quote the path data.
 */
#include "platform/skin/PathData.h"

#include "CommandText.h"
#include "platform/core/Error.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Error;
using platform::PathData;
using skintest::commandText;

namespace {

// In the second row the relative steps add up from (10, 20): l5 5 reaches (15, 25), h10 reaches
// (25, 25), v-5 reaches (25, 20), and z draws back to the start. In "M1.5.5" the second point
// starts a new number, giving 1.5 and 0.5.
TEST(SkinPathDataTest, CommandsBecomeMovesLinesAndCurves)
{
    struct Case
    {
        const char* data;
        const char* commands;
    };
    const std::vector<Case> cases = {
        {"M10 20 L30 40", "M10,20 L30,40"},
        {"m10 20 l5 5 h10 v-5 z", "M10,20 L15,25 L25,25 L25,20 L10,20"},
        // Numbers after a move are lines, relative after a relative move.
        {"M0 0 10 0 10 10", "M0,0 L10,0 L10,10"},
        {"m1 1 2 2", "M1,1 L3,3"},
        {"M0,0Q5-5 10,0", "M0,0 Q5,-5,10,0"},
        {"M0 0 q5 5 10 0 5 5 10 0", "M0,0 Q5,5,10,0 Q15,5,20,0"},
        {"M1.5.5 H-2", "M1.5,0.5 L-2,0.5"},
        {"M1e1 2E-1", "M10,0.2"},
        {"  M 0 , 0 L 1 , 2  ", "M0,0 L1,2"},
        // A close that is already at the start draws nothing; drawing after it starts a new sub path.
        {"M0 0 L10 0 L0 0 Z", "M0,0 L10,0 L0,0"},
        {"M0 0 H10 Z l5 5", "M0,0 L10,0 L0,0 M0,0 L5,5"},
        {"M0 0 L1 1 M5 5 z", "M0,0 L1,1 M5,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandText(PathData::parse(QString::fromLatin1(c.data))), c.commands) << c.data;
}

TEST(SkinPathDataTest, CubicCurvesFollowTheCurveClosely)
{
    // The four points are absolute even where the data is relative: c0 -50 80 50 80 0 after M10 10
    // counts each pair from (10, 10).
    struct Case
    {
        const char* data;
        QPointF p0, p1, p2, p3;
    };
    const std::vector<Case> cases = {
        {"M0 0 C0 100 100 100 100 0", {0, 0}, {0, 100}, {100, 100}, {100, 0}},
        {"M10 10 c0 -50 80 50 80 0", {10, 10}, {10, -40}, {90, 60}, {90, 10}},
        {"M0 0 C100 0 0 100 100 100", {0, 0}, {100, 0}, {0, 100}, {100, 100}},
    };
    for (const Case& c : cases) {
        // The cubic in its Bernstein form. For the first row t = 0.25 gives (15.625, 56.25), where
        // the first piece has to end.
        const auto cubic = [&](double t) {
            const double u = 1 - t;
            return u * u * u * c.p0 + 3 * u * u * t * c.p1 + 3 * u * t * t * c.p2 + t * t * t * c.p3;
        };
        const std::vector<platform::GraphicsCommand> commands = PathData::parse(QString::fromLatin1(c.data));
        // One move and four curves; stopping here keeps the indexing below in range.
        ASSERT_EQ(commands.size(), 5u) << c.data;
        QPointF from = std::get<platform::gfx::MoveTo>(commands[0]).to;
        for (int piece = 0; piece < 4; ++piece) {
            const auto& q = std::get<platform::gfx::CurveTo>(commands[piece + 1]);
            // The pieces meet the cubic at quarter steps, and their middles stay within half a pixel.
            const QPointF end = cubic((piece + 1) / 4.0);
            EXPECT_NEAR(q.anchor.x(), end.x(), 1e-9) << c.data;
            EXPECT_NEAR(q.anchor.y(), end.y(), 1e-9) << c.data;
            // A quadratic curve at its half-way parameter weighs start, control and end by 1/4,
            // 1/2 and 1/4.
            const QPointF middle = 0.25 * from + 0.5 * q.control + 0.25 * q.anchor;
            const QPointF target = cubic((piece + 0.5) / 4.0);
            EXPECT_LT(std::hypot(middle.x() - target.x(), middle.y() - target.y()), 0.5) << c.data;
            // A CurveTo holds no start point, so the end of this piece is carried over to the
            // next.
            from = q.anchor;
        }
    }
}

TEST(SkinPathDataTest, BadDataIsRefusedWithItsPosition)
{
    struct Case
    {
        const char* data;
        const char* message;
    };
    // Positions count from 1 and may lie one past the end: "M10" has three characters and its
    // missing number is reported at character 4.
    const std::vector<Case> cases = {
        {"L10 10", "character 1: path data must start with a move"},
        {"M10", "character 4: a number is missing"},
        {"M0 0 L1 x", "character 9: a number is missing"},
        {"M0 0 A5 5 0 0 1 10 10", "character 6: the command \"A\" is not supported"},
        {"5 5", "character 1: a number where a command belongs"},
        {"M0 0 Z 5 5", "character 8: a number where a command belongs"},
    };
    for (const Case& c : cases) {
        try {
            PathData::parse(QString::fromLatin1(c.data));
            // Does not end the test, so the remaining rows still run.
            ADD_FAILURE() << c.data << " was taken";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().endsWith(QString::fromLatin1(c.message)))
                << error.message().toStdString();
        }
    }
}

} // namespace
