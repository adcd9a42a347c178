#include "app/view/component/edit/EditNote.h"

#include "calendar/data/XmlObj.h"

namespace app {

EditNote::EditNote()
{
    setUseBackHide(true);
}

EditNote::~EditNote() = default;

void EditNote::setStartDate(const std::optional<platform::Date>& value)
{
    m_start = value.value_or(platform::Date());
}

void EditNote::setEndDate(const std::optional<platform::Date>& value)
{
    m_end = value.value_or(platform::Date());
}

} // namespace app
