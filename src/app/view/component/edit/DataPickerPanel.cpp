/*
 * Lets the user turn five wheels to a moment and confirm or cancel it. build() creates the picker
 * once, at the first arrival on the stage, and hands it any date set earlier, which has waited in
 * m_date. The picker reports back through callUpdate, and layoutWheels() then arranges the column,
 * enlarges the window and adds the buttons. From then on the picker, not m_date, is the source of
 * date().
 */
#include "app/view/component/edit/DataPickerPanel.h"

#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalSet.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/DateItemLibSkin.h"
#include "phone/ui/PhDataPicker.h"
#include "phone/ui/PhNumSel.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

constexpr unsigned kRows = 1;
// At most; never taller than the row, so that no neighbouring row shows under it.
constexpr double kMaskHeight = 80;
constexpr double kMaskCorner = 15;
// The window grows by this and rises by half of it, once the wheels stand in their column.
constexpr double kGrow = 100;
constexpr int kWheels = 5;
// Room under the column for the buttons.
constexpr double kButtonRoom = 60;
constexpr double kRowInset = 50;
constexpr double kRowHeight = 70;
constexpr double kRowBottom = 20;

// A black rounded rectangle over each wheel's one row.
ui::VlNumSel::MaskMaker wheelMask()
{
    const double row = phone::listItemClass<phone::DateItemLibSkin>()()->displayObject().height();
    // One sample item is made just to be measured. A row of 70 gives a mask 70 high, a row of 120
    // is held to 80, and a row that measures 0 falls back to 80.
    const double height = row > 0 ? std::min(row, kMaskHeight) : kMaskHeight;
    // The height is captured by value because the maker is called after this function has
    // returned. Each call makes a new shape.
    return [height] {
        auto mask = platform::make<platform::Shape>();
        mask->graphics().beginFill(0x000000);
        mask->graphics().drawRoundRect(0, 0, DataPickerPanel::kWheelWidth, height, kMaskCorner);
        mask->graphics().endFill();
        return mask;
    };
}

} // namespace

DataPickerPanel::DataPickerPanel()
{
    setTitle(TITLE);
}

DataPickerPanel::~DataPickerPanel() = default;

void DataPickerPanel::initStage(platform::Event& e)
{
    PhWindow::initStage(e);
    // Reaching the stage again keeps the existing picker, and with it the position of its wheels.
    if (!picker)
        build();
}

void DataPickerPanel::build()
{
    picker = platform::make<phone::PhDataPicker>(kRows, phone::PhDataPicker::Config(kWheels, true), true,
                                                 unsigned(kWheelWidth));
    picker->createMask = wheelMask();
    addChild(picker);
    picker->callUpdate = platform::Callback(this, &DataPickerPanel::layoutWheels);
    if (m_date)
        picker->setDate(*m_date);
}

void DataPickerPanel::layoutWheels()
{
    const std::array<std::shared_ptr<phone::PhNumSel>, kWheels> wheels = {
        picker->yearList, picker->monthList, picker->dateList, picker->hourList, picker->minutesList};
    // The year wheel keeps the symbol's own unit.
    const std::array<QString, kWheels> units = {QString(), QStringLiteral("月"), QStringLiteral("日"),
                                                QStringLiteral("时"), QStringLiteral("分")};
    for (int i = 0; i < kWheels; ++i) {
        wheels[i]->setX(0);
        // The five wheels land at y 0, 90, 180, 270 and 360.
        wheels[i]->setY(i * kWheelStep);
        const auto unit = wheels[i]->btns ? std::dynamic_pointer_cast<platform::TextField>(
                                                wheels[i]->btns->getChildByName(QStringLiteral("txt")))
                                          : nullptr;
        if (unit && !units[i].isEmpty())
            unit->setText(units[i]);
    }
    picker->setX((width() - kWheelWidth) / 2);
    // Growing by 100 and rising by 50 keeps the window's centre in place: 600 high at y 200
    // becomes 700 high at y 150. This is relative to the current size, so a second run would
    // enlarge the window again.
    setHeight(height() + kGrow);
    setY(y() - kGrow / 2);
    // Reads the grown height: at 700, (700 - 450 - 60) / 2 puts the column at y 95.
    picker->setY((height() - kWheels * kWheelStep - kButtonRoom) / 2);

    const GlobalSet& set = GlobalSet::getInstance();
    btn = platform::make<phone::ButtonGroud>(phone::ButtonGroud::records(
        {{QStringLiteral("确定"), pub::ButtonId::ENTER}, {QStringLiteral("取消"), pub::ButtonId::CANCEL}}));
    btn->setWidth(width() - kRowInset);
    btn->setHeight(kRowHeight);
    set.renewSize(*btn, GlobalSet::ToWid::No, GlobalSet::ToHei::Yes);
    // Measured after scaling, so that the row's lower edge stays 20 above the window's, whatever
    // height the scaling gave it.
    btn->setY(height() - btn->height() - kRowBottom);
    btn->setX((width() - btn->width()) / 2);
    addChild(btn);
    btn->addEventListener(platform::Event::CLICK, this, &DataPickerPanel::onButton);
}

platform::Date DataPickerPanel::date()
{
    if (picker)
        return picker->date();
    // Before the wheels exist, the answer is the date set earlier, or the current time. It is a
    // copy, so clearing its seconds leaves m_date as it was.
    platform::Date written = m_date.value_or(platform::Date());
    written.setSeconds(0, 0);
    return written;
}

void DataPickerPanel::setDate(const platform::Date& value)
{
    m_date = value;
    if (picker)
        picker->setDate(value);
}

void DataPickerPanel::onButton(platform::Event&)
{
    // The row has set selectObj before this listener runs.
    if (btn->selectObj.get(QStringLiteral("id")).toString() == pub::ButtonId::ENTER)
        dispatchEvent(platform::Event(SELECT));
    // Follows the SELECT dispatch, so listeners can read date() before the window closes. Cancel
    // arrives here without any event.
    close();
}

} // namespace app
