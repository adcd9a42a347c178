#pragma once

#include "phone/screen/ScreenCanvas.h"
#include "platform/core/Date.h"

#include <memory>
#include <optional>

namespace calendar {
class XmlObj;
}

namespace app {

// The note editor as far as its openers reach it: made once and re-shown, each opening writes the
// start, the end and then the note (none for a new note).
class EditNote : public phone::ScreenCanvas
{
public:
    EditNote();
    ~EditNote() override;

    // None writes the current time.
    const platform::Date& startDate() const { return m_start; }
    void setStartDate(const std::optional<platform::Date>& value);
    const platform::Date& endDate() const { return m_end; }
    void setEndDate(const std::optional<platform::Date>& value);
    const std::shared_ptr<calendar::XmlObj>& xmlObj() const { return _xmlObj; }
    void setXmlObj(std::shared_ptr<calendar::XmlObj> value) { _xmlObj = std::move(value); }

private:
    platform::Date m_start;
    platform::Date m_end;
    std::shared_ptr<calendar::XmlObj> _xmlObj;
};

} // namespace app
