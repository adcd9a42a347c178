#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <QString>
#include <memory>

namespace calendar {
class SelDateEvent;
}
namespace component {
class BtnAdjustable;
}
namespace phone {
class PhWindow;
}
namespace platform {
class MouseEvent;
class TextField;
} // namespace platform
namespace ui {
class VlNumSel;
}

namespace app {

class GridMediator;
class GridsEffect;

// The bar under the month grid: the shown year and month, paging to the month before or after (in
// the four-day view to the days before or after in the same month), back to today's month, and to a
// month or year picked on a wheel in a kept window. Swipes on the grid page as well.
class BottomBar : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("BottomBarFace");
    static inline const QString YEAR_TITLE = QStringLiteral("请选择年份");
    static inline const QString MONTH_TITLE = QStringLiteral("请选择月份");
    // The days one four-day step moves by.
    static constexpr int kFourDays = 4;

    // The rest of the build runs when the bar first reaches the stage.
    BottomBar();
    ~BottomBar() override;

    const platform::Date& thenDate() const { return _thenDate; }
    // Shows the date's year and month.
    void setThenDate(const platform::Date& value);

    // The kit's parts, for the home screen's layout and for tests; none before they are made.
    const std::shared_ptr<component::BtnAdjustable>& prevBtn() const { return _prevBtn; }
    const std::shared_ptr<component::BtnAdjustable>& nextBtn() const { return _nextBtn; }
    const std::shared_ptr<phone::PhWindow>& window() const { return _window; }
    const std::shared_ptr<ui::VlNumSel>& yearList() const { return _yearList; }
    const std::shared_ptr<ui::VlNumSel>& monthList() const { return _monthList; }
    GridsEffect* gridsEffect() const { return _gridsEffect.get(); }

    // The steps of the buttons and of the grid's swipes.
    void prevDate();
    void nextDate();
    // Slides to the month of date unless it is the month on show, or the one a running slide brings.
    void setingDate(const platform::Date& date, bool refreshGrid = false, bool prevPage = false);

protected:
    void init() override;
    void initStage(platform::Event& e) override;

private:
    enum class Wheel { Year, Month };

    void step(bool back);
    void stepFourDays(bool back);
    void onPrevBtn(platform::MouseEvent& e);
    void onNextBtn(platform::MouseEvent& e);
    void onPrevDate(calendar::SelDateEvent& e);
    void onNextDate(calendar::SelDateEvent& e);
    void onContent(platform::MouseEvent& e);
    void openWheel(Wheel which);
    std::shared_ptr<ui::VlNumSel> makeWheel(const platform::Value& records, int middleRow);
    void onWheelClick(platform::MouseEvent& e);

    platform::Date _thenDate;
    std::shared_ptr<platform::Container> content;
    std::shared_ptr<platform::TextField> _yearTxt;
    std::shared_ptr<platform::TextField> _monthTxt;
    std::shared_ptr<component::BtnAdjustable> _prevBtn;
    std::shared_ptr<component::BtnAdjustable> _nextBtn;
    std::shared_ptr<phone::PhWindow> _window;
    std::shared_ptr<ui::VlNumSel> _yearList;
    std::shared_ptr<ui::VlNumSel> _monthList;
    std::unique_ptr<GridsEffect> _gridsEffect;
    std::weak_ptr<GridMediator> gridMediator;
    unsigned scrWidth = 0;
};

} // namespace app
