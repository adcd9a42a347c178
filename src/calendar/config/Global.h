#pragma once

#include "platform/core/Date.h"

#include <QStringList>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace app {
class UserData;
}
namespace platform {
class TextField;
}

namespace calendar {

class Grids;

// The calendar configuration: the switches, sizes and lists that the month calendar, the bottom bar,
// the grid mediator and the note editor read. The start-up sets some of them once the skins are in.
class Global
{
public:
    // Width of the left box that showLeftBox reserves.
    static constexpr double LEFT_WID = 190;

    static Global& getInstance();
    // Every member back to its default.
    static void resetForTests();

    // The animations stay off until the first month grid has laid out its days.
    bool useAnimate() const { return installEnd && _useAnimate; }
    void setUseAnimate(bool on) { _useAnimate = on; }
    bool barAnimate() const { return installEnd && _barAnimate; }
    void setBarAnimate(bool on) { _barAnimate = on; }

    // Width of the calendar area, less the left box while it shows; NaN until set.
    double areaWid() const { return showLeftBox ? _areaWid - LEFT_WID : _areaWid; }
    void setAreaWid(double width) { _areaWid = width; }

    // Only while password notes are switched on at all.
    bool password() const { return _password && usePW(); }
    void setPassword(bool on) { _password = on; }

    // Kept in SetData, which writes the note records.
    bool useRemind() const;
    void setUseRemind(bool on);
    bool usePW() const;
    void setUsePW(bool on);
    bool useRead() const;
    void setUseRead(bool on);
    bool useShare() const;
    void setUseShare(bool on);
    // The author record whose user number new writes of a note record carry.
    const std::shared_ptr<app::UserData>& userData() const;
    void setUserData(std::shared_ptr<app::UserData> record);

    bool useDataList() const { return _useDataList; }
    // Each time it is set true the mode lists gain the detail mode.
    void setUseDataList(bool on);

    // A text field for the day cells: no selection; sized to its text from the left when wid is 0,
    // else wid wide and 20 high; with removeAll it ignores the pointer.
    std::shared_ptr<platform::TextField> createText(bool removeAll = false, double wid = 0) const;

    // 50 units an hour: today at the time that y stands for, and back.
    platform::Date yToDate(double y) const;
    double dateToY(const platform::Date& date) const;

    bool installEnd = false;
    bool refreshChange = true;
    unsigned currentMode = 0;
    double areaHei = std::numeric_limits<double>::quiet_NaN();
    int dateBtnHei = 100;
    unsigned firstDayOfWeek = 1;
    unsigned maxTitle = 30;
    bool useLunar = true;
    bool useFeast = true;
    bool useJieqi = false;
    // Day cells from the first date to the second show the week number.
    std::optional<std::pair<platform::Date, platform::Date>> weekArea;
    bool autoID = false;
    bool showLeftBox = false;
    bool useMenu = false;
    // The month grid on show.
    std::shared_ptr<Grids> cGrid;
    QStringList showModeList{QStringLiteral("月"),  QStringLiteral("日"),   QStringLiteral("多天"),
                             QStringLiteral("周"),  QStringLiteral("两周"), QStringLiteral("日程"),
                             QStringLiteral("搜索")};
    QStringList showModeTip{QStringLiteral("显示整月的模式"),
                            QStringLiteral("单日"),
                            QStringLiteral("自由选取日查看，可以在日历工具中使用shift键进行多天选取"),
                            QStringLiteral("一周七天"),
                            QStringLiteral("两周14天"),
                            QStringLiteral("日程浏览"),
                            QStringLiteral("搜索事件")};

private:
    Global() = default;

    bool _useAnimate = true;
    bool _barAnimate = true;
    double _areaWid = std::numeric_limits<double>::quiet_NaN();
    bool _password = false;
    bool _useDataList = true;
};

} // namespace calendar
