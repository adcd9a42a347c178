#pragma once

#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "ui/core/IVlDisplayObject.h"

#include <functional>
#include <memory>

namespace phone {

// A row renderer of a list or a wheel: a display object that shows one record, with its place in the
// list. Lists set its width and read its height.
class IListItem : public virtual ui::IVlDisplayObject
{
public:
    virtual const platform::Value& data() const = 0;
    // Shows the record.
    virtual void setData(const platform::Value& value) = 0;
    // In a wheel a running number, also negative or beyond the records.
    virtual int index() const = 0;
    virtual void setIndex(int value) = 0;
};

// A row class: each call makes a new renderer.
using ListItemClass = std::function<std::shared_ptr<IListItem>()>;

template <class T> ListItemClass listItemClass()
{
    return [] { return platform::make<T>(); };
}

} // namespace phone
