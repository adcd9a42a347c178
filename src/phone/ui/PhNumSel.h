#pragma once

#include "pc/ComponentsBase.h"
#include "phone/interfaces/IListItem.h"
#include "platform/core/Callback.h"
#include "platform/core/Value.h"
#include "ui/controls/VlNumSel.h"

#include <QString>
#include <memory>

namespace phone {

// One wheel of the date-time picker: a VlNumSel with slow, long flings, and, once btnSkinName is
// written, the step buttons of the symbol "Phnumsel" over it ("prevBtn" one row back, "nextBtn" one
// row on, moved just under the rows) with its unit text "txt". The selection is the middle row.
class PhNumSel : public pc::ComponentsBase
{
public:
    static inline const QString BTN_SKIN = QStringLiteral("Phnumsel");
    // The picker's wheel timing.
    static constexpr double kLimitTime = 0.6;
    static constexpr double kTweenTime = 2;

    // Rows of the kit's wheel row unless a row class is given.
    explicit PhNumSel(unsigned showLen = 3, double wid = 50, ListItemClass itemClass = {},
                      ui::VlNumSel::MaskMaker createMask = {});
    ~PhNumSel() override;

    ui::VlNumSel& selector() const { return *_selector; }
    // Adds the step buttons; the value names nothing, the symbol is always "Phnumsel".
    void setBtnSkinName(const QString& value);

    int selIndex() const { return _selector->centerIndex(); }
    void setSelIndex(int value) { _selector->setCenterIndex(value); }
    platform::Value selData() const { return _selector->centerData(); }
    const platform::Value& data() const { return _selector->data(); }
    void setData(const platform::Value& value) { _selector->setData(value); }

    // Called on every "change" of the wheel.
    platform::Callback<void()> callSel;
    // The button symbol, once the buttons were added.
    std::shared_ptr<platform::Container> btns;

protected:
    void init() override;

private:
    void onChange(platform::Event& e);
    void onPrev(platform::Event& e);
    void onNext(platform::Event& e);

    const unsigned showLen;
    const double wid;
    const ListItemClass itemClass;
    const ui::VlNumSel::MaskMaker createMask;
    // Just under the rows.
    double m_btnOffset = 0;
    std::shared_ptr<ui::VlNumSel> _selector;
};

} // namespace phone
