/*
 * Reads SVG path text from left to right and writes the matching drawing commands. The run loop
 * decides which letter applies to the next numbers, and step reads the numbers that letter needs,
 * turning relative coordinates into absolute ones against the pen. The pen, the start of the sub
 * path and the closed flag carry over from step to step. Bad input throws an Error that gives the
 * character position, counted from 1.
 */
#include "platform/skin/PathData.h"

#include "platform/core/Error.h"
#include "platform/skin/SvgScanner.h"

#include <string_view>

namespace platform {

namespace {

class PathParser
{
public:
    explicit PathParser(QStringView data) : m_scan(data) {}

    std::vector<GraphicsCommand> run()
    {
        m_scan.skipSpaces();
        QChar command;
        while (!m_scan.atEnd()) {
            // Numbers after a command repeat it; after a move they are lines.
            if (m_scan.atNumber()) {
                // A null command means that no letter has come yet, and a close takes no numbers,
                // so neither can be repeated.
                if (command.isNull() || command.toUpper() == QLatin1Char('Z'))
                    fail(QStringLiteral("a number where a command belongs"));
            } else {
                // Kept so that an error about the letter points at the letter, although the
                // scanner has moved past it.
                m_commandAt = m_scan.position();
                command = m_scan.take();
            }
            step(command);
            // Changed only after the step: "M0 0 10 0" moves to (0, 0) and then draws a line to
            // (10, 0).
            if (command == QLatin1Char('M'))
                command = QLatin1Char('L');
            else if (command == QLatin1Char('m'))
                command = QLatin1Char('l');
            m_scan.skipSeparators();
        }
        return std::move(m_out);
    }

private:
    void step(QChar command)
    {
        const bool relative = command.isLower();
        // Taken once, before the pen moves, so all points of a relative curve count from where the
        // command began.
        const QPointF base = relative ? m_pen : QPointF();
        const char upper = command.toUpper().toLatin1();
        if (upper == 0 || std::string_view("MLHVQCZ").find(upper) == std::string_view::npos)
            fail(QStringLiteral("the command \"%1\" is not supported").arg(command), m_commandAt);
        if (upper != 'M' && !m_started)
            fail(QStringLiteral("path data must start with a move"), m_commandAt);
        switch (upper) {
        case 'M':
            m_pen = base + point();
            m_start = m_pen;
            m_started = true;
            // This move already opens a sub path, so reopen must not add another one.
            m_closed = false;
            m_out.emplace_back(gfx::MoveTo{m_pen});
            break;
        case 'L':
            lineTo(base + point());
            break;
        case 'H':
            lineTo(QPointF((relative ? m_pen.x() : 0) + number(), m_pen.y()));
            break;
        case 'V':
            lineTo(QPointF(m_pen.x(), (relative ? m_pen.y() : 0) + number()));
            break;
        case 'Q': {
            const QPointF control = base + point();
            const QPointF anchor = base + point();
            reopen();
            m_out.emplace_back(gfx::CurveTo{control, anchor});
            m_pen = anchor;
            break;
        }
        case 'C': {
            const QPointF c1 = base + point();
            const QPointF c2 = base + point();
            const QPointF end = base + point();
            reopen();
            cubic(m_pen, c1, c2, end);
            m_pen = end;
            break;
        }
        case 'Z':
            // When the pen is back at the start already, no line of zero length is added.
            if (m_pen != m_start)
                m_out.emplace_back(gfx::LineTo{m_start});
            m_pen = m_start;
            m_closed = true;
            break;
        }
    }

    // After a close, drawing goes on in a new sub path from the same start.
    void reopen()
    {
        if (m_closed) {
            m_out.emplace_back(gfx::MoveTo{m_start});
            m_closed = false;
        }
    }

    void lineTo(const QPointF& to)
    {
        reopen();
        m_out.emplace_back(gfx::LineTo{to});
        m_pen = to;
    }

    // Four pieces split at quarter steps, each a quadratic curve through the piece's end points whose
    // control point is where the piece's two tangent lines come closest (the usual midpoint rule).
    void cubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
    {
        constexpr int pieces = 4;
        const auto at = [&](double t) {
            const double u = 1 - t;
            return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        };
        const auto tangent = [&](double t) {
            const double u = 1 - t;
            return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
        };
        for (int i = 0; i < pieces; ++i) {
            const double t0 = double(i) / pieces;
            const double t1 = double(i + 1) / pieces;
            // A third of the piece's span in t, because the inner control points of a cubic lie a
            // third of the end tangents away from its ends.
            const double h = (t1 - t0) / 3;
            // The piece as a cubic of its own: end points and the control points along its tangents.
            const QPointF a = at(t0);
            const QPointF d = at(t1);
            const QPointF b = a + h * tangent(t0);
            const QPointF c = d - h * tangent(t1);
            // Exact where the piece really is quadratic: with both ends at 0 and a control of 6, b
            // and c are 4, and (3 * 8 - 0 - 0) / 4 gives 6 again.
            const QPointF control = (3 * (b + c) - a - d) / 4;
            m_out.emplace_back(gfx::CurveTo{control, d});
        }
    }

    double number()
    {
        m_scan.skipSeparators();
        const std::optional<double> value = m_scan.number();
        if (!value)
            fail(QStringLiteral("a number is missing"));
        return *value;
    }

    QPointF point()
    {
        const double x = number();
        // A statement of its own, because C++ does not fix the order in which function arguments
        // are evaluated.
        const double y = number();
        return QPointF(x, y);
    }

    // At the given index, or where the scanner stands.
    [[noreturn]] void fail(const QString& what, qsizetype at = -1) const
    {
        throw Error(QStringLiteral("bad path data at character %1: %2")
                        .arg((at < 0 ? m_scan.position() : at) + 1)
                        .arg(what));
    }

    SvgScanner m_scan;
    std::vector<GraphicsCommand> m_out;
    QPointF m_pen;
    QPointF m_start;
    qsizetype m_commandAt = 0;
    bool m_started = false;
    bool m_closed = false;
};

} // namespace

std::vector<GraphicsCommand> PathData::parse(QStringView data)
{
    return PathParser(data).run();
}

} // namespace platform
