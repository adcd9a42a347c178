#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace platform {
class Date;
class Value;
} // namespace platform

namespace pub {

// Number helpers of the screens, the month calendar and the phone widgets.
class MathUtil
{
public:
    MathUtil() = delete;

    // A size with the proportions of (oldWid, oldHei). It stays as it is when it fits and fullArea is
    // false; otherwise the picture's own shape picks the side that takes its limit (width when toMin
    // and oldWid <= oldHei, or when !toMin and oldWid >= oldHei), and the other side may overshoot.
    static QPointF limitSize(double oldWid, double oldHei, double limitWid, double limitHei,
                             bool toMin = true, bool fullArea = false);
    // The integer that the value's text begins with, as at least two digits: 7 and 7.9 give "07".
    // "NaN" when the text does not begin with one.
    static QString revise(const platform::Value& n);
    // Days, hours and minutes from timeTo to timeFrom, each a total rather than a remainder.
    static std::array<qint32, 3> timeBetween(const platform::Date& timeFrom, const platform::Date& timeTo);

    // Both x first.
    static double pointBetween(double x1, double x2, double y1 = 0, double y2 = 0);
    // Degrees of the second point seen from the first, in screen coordinates (y grows downwards):
    // from the x axis when getXAngle (straight up is 90), else from the y axis. NaN for one point.
    static double pointAngle(double x1, double x2, double y1 = 0, double y2 = 0, bool getXAngle = true);
    // [h, m] or [h, m, s] each; seconds count only when both have them. Hours do not wrap at 24.
    static std::array<double, 3> timeAdd(const QList<double>& start, const QList<double>& length);
    // "星期日" for 0 … "星期六" for 6; none otherwise.
    static std::optional<QString> setWeek(int day);
};

} // namespace pub
