#pragma once

#include "phone/interfaces/IListItem.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"

#include <memory>
#include <vector>

namespace phone {

class PhScrollBar;

// A vertical list: one renderer of the row class per record, stacked top down in a content sprite
// that a drag scroller moves inside the list's view. Owners hear a tap as the platform click on the
// list and read the record from the tapped renderer; a drag never ends in a tap.
class PhList : public platform::Container
{
public:
    // A list size that stands for the screen's.
    static constexpr double kScreenSize = -1;

    explicit PhList(ListItemClass iListItem, double wid = kScreenSize, double hei = kScreenSize,
                    bool showBar = true);
    ~PhList() override;

    // The view's size; renderers already made keep their width.
    double width() const override { return m_width; }
    void setWidth(double value) override;
    double height() const override { return m_height; }
    void setHeight(double value) override;

    const platform::Value& data() const { return _data; }
    // An array of records, or an XML node whose child elements are the records; anything else, null
    // included, empties the list. The renderers are made anew, at the content's current position.
    void setData(const platform::Value& value);
    // The record at the scroller's selIndex; null without records.
    platform::Value selData() const;

    std::shared_ptr<PhScrollBar> scrollBar;

protected:
    void init() override;

private:
    void takeRecords();
    void build();

    const ListItemClass m_itemClass;
    double m_width;
    double m_height;
    const bool m_showBar;
    platform::Value _data;
    std::vector<platform::Value> records;
    std::shared_ptr<platform::Container> content;
};

} // namespace phone
