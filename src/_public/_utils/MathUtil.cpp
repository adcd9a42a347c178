/*
 * Stateless calculations on sizes, times and points, plus two small formatters. Bad numeric input
 * mostly travels on as NaN instead of raising an error, so callers have to expect it in the
 * results.
 */
#include "_public/_utils/MathUtil.h"

#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace pub {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The runtime's parseInt in base 10: white space, an optional sign, then digits up to the first other
// character; NaN without a digit.
double leadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            sign = -1;
        ++i;
    }
    const qsizetype digitsFrom = i;
    double value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return i == digitsFrom ? nan : sign * value;
}

} // namespace

QPointF MathUtil::limitSize(double oldWid, double oldHei, double limitWid, double limitHei, bool toMin,
                            bool fullArea)
{
    if (oldWid < limitWid && oldHei < limitHei && !fullArea)
        return {oldWid, oldHei};
    const double ratio = oldWid / oldHei;
    // 400 x 200 with limits of 100 x 100 has ratio 2: toMin fixes the height and gives 200 x 100,
    // which overshoots; otherwise the width is fixed and gives 100 x 50. A square takes the width
    // limit either way.
    const bool widthSide = toMin ? oldWid <= oldHei : oldWid >= oldHei;
    if (widthSide)
        return {limitWid, limitWid / ratio};
    return {limitHei * ratio, limitHei};
}

QString MathUtil::revise(const platform::Value& n)
{
    const double value = leadingInteger(n.toString());
    const QString digits = platform::Value::numberToString(value);
    // NaN is not less than 10, so it gets no leading zero.
    return value < 10 ? QStringLiteral("0") + digits : digits;
}

std::array<qint32, 3> MathUtil::timeBetween(const platform::Date& timeFrom, const platform::Date& timeTo)
{
    // 90000 seconds give 1 day, 25 hours and 1500 minutes. The result is negative when timeFrom is
    // the earlier one, and the divisions truncate towards zero.
    const qint32 seconds = platform::Value::toInt32((timeFrom.time() - timeTo.time()) / 1000);
    return {seconds / 86400, seconds / 3600, seconds / 60};
}

double MathUtil::pointBetween(double x1, double x2, double y1, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

double MathUtil::pointAngle(double x1, double x2, double y1, double y2, bool getXAngle)
{
    // a is the slope against the x axis, 0 … 90; the branches below place it in its quadrant. Up
    // is 90, left 180, down 270 and right 360, not 0. Equal points give 0 / 0 and match no branch.
    const double a = std::asin(std::fabs(y2 - y1) / pointBetween(x1, x2, y1, y2)) * 180 / std::numbers::pi;
    if (x1 <= x2 && y1 > y2)
        return getXAngle ? a : 270 + a;
    if (x1 > x2 && y1 >= y2)
        return getXAngle ? 180 - a : 90 - a;
    if (x1 >= x2 && y1 < y2)
        return getXAngle ? 180 + a : 90 + a;
    if (x1 < x2 && y1 <= y2)
        return getXAngle ? 360 - a : 270 - a;
    return nan;
}

std::array<double, 3> MathUtil::timeAdd(const QList<double>& start, const QList<double>& length)
{
    // A missing entry reads as not a number, as an array read past its end does in the runtime.
    double a = start.value(0, nan) * 3600 + start.value(1, nan) * 60;
    double b = length.value(0, nan) * 3600 + length.value(1, nan) * 60;
    if (start.size() == 3 && length.size() == 3) {
        a += start[2];
        b += length[2];
    }
    // Everything is in seconds here: [23, 50] and [0, 20] add up to 87000, which gives [24, 10,
    // 0]. A negative sum loses its sign.
    const double t = std::fabs(a + b);
    const double rest = std::fmod(t, 3600);
    return {std::trunc(t / 3600), std::trunc(rest / 60), std::fmod(rest, 60)};
}

std::optional<QString> MathUtil::setWeek(int day)
{
    static const QString names[] = {
        QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
        QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
        QStringLiteral("星期六"),
    };
    if (day < 0 || day > 6)
        return std::nullopt;
    return names[day];
}

} // namespace pub
