#include "phone/ui/DateItemLibSkin.h"

#include "platform/core/Error.h"
#include "platform/text/TextField.h"

namespace phone {

namespace {

constexpr quint32 kDefaultColor = 0x000000;

} // namespace

DateItemLibSkin::DateItemLibSkin() : ComponentsBase(SKIN) {}

DateItemLibSkin::~DateItemLibSkin() = default;

void DateItemLibSkin::init()
{
    ComponentsBase::init();
    bg = getSprite(QStringLiteral("bg"));
    txt = getTxt(QStringLiteral("txt"));
    if (!bg || !txt)
        throw platform::Error(QStringLiteral("%1: the skin has no part \"%2\"").arg(SKIN, bg ? "txt" : "bg"));
    // A tap is the row's: its owner reads the record from the click's target.
    setMouseChildren(false);
}

double DateItemLibSkin::width() const
{
    return bg->width();
}

void DateItemLibSkin::setWidth(double value)
{
    bg->setWidth(value);
    txt->setWidth(value);
}

double DateItemLibSkin::height() const
{
    return bg->height();
}

void DateItemLibSkin::setHeight(double value)
{
    bg->setHeight(value);
}

void DateItemLibSkin::setData(const platform::Value& value)
{
    _data = value;
    if (value.isNullish())
        return;
    platform::TextFormat color;
    color.color =
        value.has(QStringLiteral("color")) ? value.get(QStringLiteral("color")).toUint32() : kDefaultColor;
    // Text set anew takes the default format, the colour with it.
    txt->setDefaultTextFormat(color);
    txt->setText(value.get(QStringLiteral("title")).toString());
}

} // namespace phone
