#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/Date.h"
#include "platform/display/PointerCapture.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class MouseEvent;
class TextField;
} // namespace platform

namespace app {

class DataPickerPanel;

// A date and time shown as "YYYY-MM-DD HH:MM" beside its label on the skin "TimeShow". A press opens
// the field's own date-time window turned to the field's time; its "确定" writes the picked moment
// back. The down background shows from the press until the release, wherever that happens.
class TimeSel : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("TimeShow");

    explicit TimeSel(const QString& label = {});
    ~TimeSel() override;

    // The text of a time field: the full year, month from 1, day, hours and minutes.
    static QString timeText(const platform::Date& date);

    const platform::Date& time() const { return _time; }
    // None stores the current date and time.
    void setTime(const std::optional<platform::Date>& value);
    QString label() const;
    void setLabel(const QString& value);
    // The text "txt" keeps its own x as the margin on both sides; the backgrounds span it all.
    void setWidth(double value) override;
    double width() const override { return _width; }

protected:
    void init() override;

private:
    void onPress(platform::MouseEvent& e);
    void onSelect(platform::Event& e);
    void showDown(bool down);
    // The window, re-shown, or made at the first press.
    std::shared_ptr<DataPickerPanel> openPanel();

    QString _label;
    platform::Date _time;
    double _width = 0;
    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::TextField> labelTxt;
    std::shared_ptr<platform::DisplayObject> timeBgNormal;
    std::shared_ptr<platform::DisplayObject> timeBgDown;
    // Owned by the screen layer, hidden between openings.
    std::weak_ptr<DataPickerPanel> panel;
    platform::PointerCapture m_press;
};

} // namespace app
