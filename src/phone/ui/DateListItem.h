#pragma once

#include "pc/ComponentsBase.h"
#include "phone/interfaces/IListItem.h"

#include <QString>
#include <memory>

namespace ui {
class VlLabel;
class VlPanel;
} // namespace ui

namespace phone {

// The wheel row of the toolkit's style-configuration mode: a panel of the style "dateListItem" (its
// skin "bg") with the record's title centred in an auto-sized label (skin "timetxt"). The app loads
// no style configuration, so it shows the kit's DateItemLibSkin rows instead.
class DateListItem : public pc::ComponentsBase, public IListItem
{
public:
    static inline const QString STYLE = QStringLiteral("dateListItem");

    DateListItem();
    ~DateListItem() override;

    platform::DisplayObject& displayObject() override { return *this; }

    // The panel's; setting them centres the title again.
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    const platform::Value& data() const override { return _data; }
    void setData(const platform::Value& value) override;
    int index() const override { return _index; }
    void setIndex(int value) override { _index = value; }

protected:
    void init() override;

private:
    void centre();

    platform::Value _data;
    int _index = 0;
    std::shared_ptr<ui::VlPanel> bg;
    std::shared_ptr<ui::VlLabel> timeTxt;
};

} // namespace phone
