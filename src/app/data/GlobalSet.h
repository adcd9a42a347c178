#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Trackable.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace platform {
class Container;
class DisplayObject;
class TextField;
struct TextFormat;
} // namespace platform
namespace component {
class BtnAdjustable;
}
namespace phone {
class PhColorPicker;
}

namespace app {

class AppContext;
class QxfFileData;

// Layout globals and the scaling of the screens to the screen width (the design width is 480).
class GlobalSet : public platform::Trackable
{
public:
    static constexpr double DESIGN_WIDTH = 480;
    static constexpr double MIN_TEXT_SIZE = 14;
    static constexpr double MAX_BUTTON_TEXT_SIZE = 30;
    static inline const QString LIST_DATE = QStringLiteral("list");

    enum class ToWid { No, Yes };
    enum class ToHei { No, Yes };
    enum class IsLock { No, Yes };

    // What list mode offers the freeze switch; set by list mode, bound to it.
    struct ListModeHook
    {
        platform::Callback<void(IsLock isLock)> freeze;
        platform::Callback<void()> openLock;
        platform::Callback<void(bool visible)> setWebVisible;
    };

    static GlobalSet& getInstance();

    // The factor := the screen width (PhoneInfo's) / 480, and canvasY scaled by it. Called once, when
    // the skins loaded.
    void setScale(unsigned scrWidth);
    double renewNum(double value) const { return value * sizeScale; }
    void renewSize(platform::DisplayObject& object, ToWid toWid = ToWid::Yes, ToHei toHei = ToHei::Yes) const;
    // The size scaled, rounded up, at least 14 (a format without size gets 14); returns the format.
    platform::TextFormat& renewFormat(platform::TextFormat& format) const;
    // The field sizes itself to its text, anchored left; its text takes the scaled default format.
    void renewTxt(platform::TextField* field) const;
    // The normal and down label formats scaled and capped at 30; the button shows its normal face.
    void renewFormatBtn(component::BtnAdjustable* button) const;
    // renewFormatBtn on "btn0" … "btn4", up to the first that is missing or not an app button.
    void renewBtnGroud(platform::Container* row) const;
    // Only while the view mode is "list": true freezes list mode; false with a lock attaches it
    // again, without one shows its web view again.
    void freezeList(bool value, IsLock isLock = IsLock::No) const;
    // A new colour picker, shown, restyled to the screen and preset to color unless it is -1; the
    // previous one stays open. Callers listen for its "select" and read its color().
    std::shared_ptr<phone::PhColorPicker> showColorPicker(int color = -1);

    // A note file for the path (by default the open file's) whose archive is read from the bytes;
    // it is not opened. None when the bytes are not a ZIP archive.
    static std::shared_ptr<QxfFileData> byteToFileData(const QByteArray& bytes,
                                                       std::optional<QString> path = {});

    double sizeScale = 1;
    // Top offset of the month grid and of list mode under the top bar.
    unsigned canvasY = 80;
    // Height of the strip at the bottom of the home screen.
    unsigned bottomHei = 70;
    // The note folder under the documents folder.
    QString defaultPath = QStringLiteral("QxFile/");
    // The view mode: "month", "four", "list" or "date"; none until the top bar chose one.
    std::optional<QString> modeID;
    std::optional<ListModeHook> listModeWin;
    // The picker opened last, until it is removed; its opener keeps it.
    std::weak_ptr<phone::PhColorPicker> colPicker;
    // List mode reloads its rows when this differs from the value it saw last.
    int editIndex = 0;

private:
    friend class AppContext;
    GlobalSet() = default;
};

} // namespace app
