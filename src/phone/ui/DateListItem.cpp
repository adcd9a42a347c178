/*
 * Builds a list row from a panel and a label inside it, both skinned from the style configuration,
 * and keeps the label in the middle. init() must run first, since the size accessors and setData()
 * use the two parts unchecked; each change of size or record then ends in centre().
 */
#include "phone/ui/DateListItem.h"

#include "platform/core/Make.h"
#include "platform/text/TextField.h"
#include "ui/controls/VlLabel.h"
#include "ui/controls/VlPanel.h"
#include "ui/skin/VlConfig.h"

namespace phone {

DateListItem::DateListItem() = default;

DateListItem::~DateListItem() = default;

void DateListItem::init()
{
    ComponentsBase::init();
    const ui::VlConfig& config = ui::VlConfig::getInstance();
    bg = platform::make<ui::VlPanel>();
    bg->setSkinID(config.getStyleValue(STYLE, QStringLiteral("bg")));
    addChild(bg);
    timeTxt = platform::make<ui::VlLabel>();
    timeTxt->setSkinID(config.getStyleValue(STYLE, QStringLiteral("timetxt")));
    timeTxt->setAutoSize(true);
    bg->addChild(timeTxt);
}

double DateListItem::width() const
{
    return bg->width();
}

void DateListItem::setWidth(double value)
{
    bg->setWidth(value);
    centre();
}

double DateListItem::height() const
{
    return bg->height();
}

void DateListItem::setHeight(double value)
{
    bg->setHeight(value);
    centre();
}

void DateListItem::setData(const platform::Value& value)
{
    _data = value;
    // A null record empties the title, so a reused row shows nothing of its last one.
    timeTxt->setText(value.isNullish() ? QString() : value.get(QStringLiteral("title")).toString());
    centre();
}

void DateListItem::centre()
{
    // By the text's own size: the label's settles only in the next render pass.
    const platform::TextField& text = timeTxt->textField();
    // A panel 110 wide with text 50 wide puts the label at x = 30.
    timeTxt->setX((width() - text.textWidth()) * 0.5);
    timeTxt->setY((height() - text.textHeight()) * 0.5);
}

} // namespace phone
