#pragma once

#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <QPointF>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace app {
class UserData;
}
namespace platform {
class Container;
class DisplayObject;
class TextField;
} // namespace platform
namespace pub {
class FaceLibrary;
}

namespace calendar {

class Grids;
class NoteBar;
class XmlObj;

// The calendar configuration: the switches, sizes and lists that the month calendar, the bottom bar,
// the grid mediator and the note editor read. The start-up sets some of them once the skins are in.
class Global
{
public:
    // Width of the left box that showLeftBox reserves.
    static constexpr double LEFT_WID = 190;
    static constexpr double AREA_DIS = 25;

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

    // The month grid on show; held weakly, the display tree owns it.
    std::shared_ptr<Grids> cGrid() const { return _cGrid.lock(); }
    void setCGrid(const std::shared_ptr<Grids>& grid) { _cGrid = grid; }
    std::shared_ptr<platform::DisplayObject> leftCanvas() const { return _leftCanvas.lock(); }
    void setLeftCanvas(const std::shared_ptr<platform::DisplayObject>& canvas) { _leftCanvas = canvas; }
    std::shared_ptr<platform::DisplayObject> editArea() const { return _editArea.lock(); }
    void setEditArea(const std::shared_ptr<platform::DisplayObject>& area) { _editArea = area; }

    // The filter for notes by author, category and flag; nothing calls it.
    bool isShowNote(XmlObj& xmlObj) const;
    bool isshowTypes(const QString& sortID) const;
    bool isshowFlag(const QString& flag) const;

    bool useDataList() const { return _useDataList; }
    // Each time it is set true the mode lists gain the detail mode.
    void setUseDataList(bool on);

    // A text field for the day cells: no selection; sized to its text from the left when wid is 0,
    // else wid wide and 20 high; with removeAll it ignores the pointer.
    std::shared_ptr<platform::TextField> createText(bool removeAll = false, double wid = 0) const;

    // 50 units an hour: today at the time that y stands for, and back.
    platform::Date yToDate(double y) const;
    double dateToY(const platform::Date& date) const;

    // Without a left canvas on a stage a new text field; else the field "txt" of the symbol "TxtMode",
    // made once (a new field without that symbol). Nothing calls it.
    std::shared_ptr<platform::TextField> textMode();
    // A new instance of the named symbol; none without a left canvas. Nothing calls it.
    std::shared_ptr<platform::Container> getMc(const QString& name) const;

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
    // When set, every note bar calls it with itself when it draws; nothing sets it.
    std::function<void(NoteBar&)> callNoteBar;

    // Nothing sets these and no live operation reads them; useNoSort, showTypes and callIsMyNote
    // feed the note filter.
    bool useNoSort = true;
    bool usePanel = true;
    bool edit = true;
    unsigned selLimitLen = 30;
    bool showDatePicker = true;
    // Category ids, and "flag" + flag id, that the note filter lets through.
    std::optional<QStringList> showTypes;
    std::function<void(Grids&)> callGrid;
    std::function<void()> callEditArea;
    std::function<void()> callControlFace;
    std::function<void()> callAddPanel;
    // Whether the author's user number is the user's own.
    std::function<bool(const QString& author)> callIsMyNote;
    std::function<void(const QString& text)> callMsgBox;
    std::function<QString(const QString& name)> getImgPath;
    std::function<std::shared_ptr<app::UserData>()> getUserData;
    unsigned remindShowTime = 8;
    bool editRead = false;
    bool refreshTime = false;
    platform::Value menuData;
    bool agendaAuto = true;
    bool searchAuto = true;
    unsigned agendaMax = 60;
    bool intoNoteBox = true;
    std::shared_ptr<pub::FaceLibrary> face;
    QPointF minSize{250, 350};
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
    QStringList heartData{QStringLiteral("平静"), QStringLiteral("愉快"), QStringLiteral("开心"),
                          QStringLiteral("得意"), QStringLiteral("欢喜"), QStringLiteral("忧郁"),
                          QStringLiteral("烦乱"), QStringLiteral("迷茫"), QStringLiteral("优伤"),
                          QStringLiteral("悲伤"), QStringLiteral("愤怒")};

private:
    Global() = default;

    bool _useAnimate = true;
    bool _barAnimate = true;
    double _areaWid = std::numeric_limits<double>::quiet_NaN();
    bool _password = false;
    bool _useDataList = true;
    std::weak_ptr<Grids> _cGrid;
    std::weak_ptr<platform::DisplayObject> _leftCanvas;
    std::weak_ptr<platform::DisplayObject> _editArea;
    // The field textMode made, while anyone holds it.
    std::weak_ptr<platform::TextField> m_textMode;
};

} // namespace calendar
