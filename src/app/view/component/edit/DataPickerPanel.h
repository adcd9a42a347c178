#pragma once

#include "phone/ui/PhWindow.h"
#include "platform/core/Date.h"

#include <QString>
#include <memory>
#include <optional>

namespace phone {
class ButtonGroud;
class PhDataPicker;
} // namespace phone

namespace app {

// The date-time window of a time field: "请选择时间" over five one-row wheels in a column (year,
// month, day, hour, minute) and "确定" / "取消". "确定" sends SELECT, then either button closes it;
// the owner reads date() on SELECT. The wheels are built when it first reaches the stage.
class DataPickerPanel : public phone::PhWindow
{
public:
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString TITLE = QStringLiteral("请选择时间");
    static constexpr double kWheelWidth = 200;
    // A wheel's place below the one above it.
    static constexpr double kWheelStep = 90;

    DataPickerPanel();
    ~DataPickerPanel() override;

    // The moment the wheels show, seconds 0.
    platform::Date date();
    // Turns the wheels to it, also before they are built.
    void setDate(const platform::Date& value);

    // Made when the window first reaches the stage.
    std::shared_ptr<phone::PhDataPicker> picker;
    std::shared_ptr<phone::ButtonGroud> btn;

protected:
    void initStage(platform::Event& e) override;

private:
    void build();
    // Once the wheels exist (the picker builds them once): their column, their units, the window's
    // height and the buttons.
    void layoutWheels();
    void onButton(platform::Event& e);

    std::optional<platform::Date> m_date;
};

} // namespace app
