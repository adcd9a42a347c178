#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/Value.h"

#include <QList>
#include <QString>
#include <utility>

namespace phone {

// A row of app buttons, one per button record ({label, id}), named "btn0", "btn1", … in record
// order; without records "确定" (enter) and "取消" (cancel). Each is int(width / count) wide and `height`
// high, left to right with `pad` between them, so the row spans more than its stored width by the gaps.
//
// The row hears the platform click of its buttons first, so `selectObj` is already the clicked
// record when listeners subscribed after construction get that click.
class ButtonGroud : public pc::ComponentsBase
{
public:
    // Button records {label, id}, in order, from (label, id) pairs.
    static platform::Value records(const QList<std::pair<QString, QString>>& labelsAndIds);

    static inline const QString DEFAULT_SKIN = QStringLiteral("btnGroud");

    // An array of button records; the row keeps the same array. skinName is only a style name: the
    // buttons are drawn when it is set, no symbol is looked up for the row.
    explicit ButtonGroud(platform::Value btnData = {}, const QString& skinName = DEFAULT_SKIN);
    ~ButtonGroud() override;

    // The stored size, not the bounds; setting either lays the buttons out again.
    double width() const override { return _width; }
    void setWidth(double width) override;
    double height() const override { return _height; }
    void setHeight(double height) override;

    // The records, in display order.
    const platform::Value& btnData() const { return _btnData; }

    // The record of the button last clicked; undefined until a click.
    platform::Value selectObj;
    int pad = 5;

protected:
    void init() override;
    void drawSkin() override;

private:
    void layout();
    void onClick(platform::Event& e);

    platform::Value _btnData;
    const QString skinName;
    double _width = 400;
    double _height = 50;
};

} // namespace phone
