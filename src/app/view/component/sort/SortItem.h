#pragma once

#include "calendar/data/SortData.h"
#include "pc/ComponentsBase.h"
#include "phone/interfaces/IListItem.h"
#include "platform/display/PointerCapture.h"

#include <memory>

namespace platform {
class MouseEvent;
class Shape;
} // namespace platform

namespace app {

// A row of the category chooser: the category's title on a sand band, darkened while pressed.
class SortItem : public pc::ComponentsBase, public phone::IListItem
{
public:
    SortItem();
    ~SortItem() override;

    platform::DisplayObject& displayObject() override { return *this; }
    const platform::Value& data() const override { return _data; }
    // A category item element.
    void setData(const platform::Value& value) override;
    int index() const override { return _index; }
    void setIndex(int value) override { _index = value; }
    // The row keeps its own width: the band covers the screen's.
    double width() const override;
    void setWidth(double) override {}
    double height() const override { return m_height; }

    const calendar::SortData& sortData() const { return m_sort; }

protected:
    void init() override;

private:
    void onPress(platform::MouseEvent& e);

    platform::Value _data;
    calendar::SortData m_sort;
    int _index = 0;
    const double m_height;
    std::shared_ptr<platform::TextField> text;
    std::shared_ptr<platform::Shape> highlight;
    platform::PointerCapture m_press;
};

} // namespace app
