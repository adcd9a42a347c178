#pragma once

#include "pc/ComponentsBase.h"
#include "phone/interfaces/IListItem.h"

#include <QString>
#include <memory>

namespace platform {
class TextField;
}

namespace phone {

// A wheel row on the skin symbol "DataItem": the record's title in "txt", in the record's colour or
// black, over the background "bg", whose size is the row's. A tap on it goes to the row itself.
class DateItemLibSkin : public pc::ComponentsBase, public IListItem
{
public:
    static inline const QString SKIN = QStringLiteral("DataItem");

    DateItemLibSkin();
    ~DateItemLibSkin() override;

    platform::DisplayObject& displayObject() override { return *this; }

    double width() const override;
    // The background's and the text's.
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    const platform::Value& data() const override { return _data; }
    // A null record leaves the row as it was.
    void setData(const platform::Value& value) override;
    int index() const override { return _index; }
    void setIndex(int value) override { _index = value; }

protected:
    void init() override;

private:
    platform::Value _data;
    int _index = 0;
    std::shared_ptr<platform::Container> bg;
    std::shared_ptr<platform::TextField> txt;
};

} // namespace phone
