/*
 * Shows a category as a row, with its title beside a mark on a coloured swatch. setData keeps the
 * shared item and repaints from it at once; a later change inside the item shows only after
 * setData is called again. The rules for the mark are static, so the other category screens cut
 * and compare marks in the same way.
 */
#include "app/view/component/sort/SortEditItem.h"

#include "_public/_display/Highlights.h"
#include "calendar/data/SortData.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

namespace app {

namespace {

constexpr double kSwatchX = 15;
constexpr double kSwatchY = 10;
constexpr unsigned kSwatchSize = 50;
constexpr unsigned kSwatchCorner = 10;

} // namespace

SortEditItem::SortEditItem() : ComponentsBase(SKIN) {}

SortEditItem::~SortEditItem() = default;

QString SortEditItem::mark(const calendar::SortData& item)
{
    // A stored icon is returned whole. Without one, the title "Work" gives "W", and an empty title
    // gives an empty mark.
    return item.tip.isEmpty() ? firstChar(item.title) : item.tip;
}

QString SortEditItem::firstChar(const QString& text)
{
    // A character outside the basic plane takes two units: an emoji followed by "a" has size 3,
    // and its first 2 units are returned. Empty text falls through to left(1), which is empty too.
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return text.left(2);
    return text.left(1);
}

void SortEditItem::init()
{
    ComponentsBase::init();
    _bg = getSprite(QStringLiteral("bg"));
    title = getTxt(QStringLiteral("title"));
    tip = getTxt(QStringLiteral("tip"));
    if (!_bg || !title || !tip)
        throw platform::Error(SKIN + QStringLiteral(": bg, title and tip are required"));
    _bg->setWidth(phone::PhoneInfo::getInstance().scrWidth);
    skin->setMouseEnabled(false);
    title->setMouseEnabled(false);
    tip->setMouseEnabled(false);

    // Under the mark, over the strip.
    const int under = skin->getChildIndex(*tip);
    // Inserting at the mark's index pushes the mark up. With the mark at 2, the swatch takes 2,
    // the gloss then takes 3, and the mark ends at 4, above both.
    swatch = skin->addChildAt(platform::make<platform::Shape>(), under);
    swatch->setX(kSwatchX);
    swatch->setY(kSwatchY);
    const auto gloss = skin->addChildAt(
        pub::Highlights::drawRoundRect(kSwatchSize, kSwatchSize, kSwatchCorner, kSwatchCorner), under + 1);
    gloss->setX(kSwatchX);
    gloss->setY(kSwatchY);
}

void SortEditItem::setData(std::shared_ptr<calendar::SortData> value)
{
    _data = std::move(value);
    draw();
}

void SortEditItem::draw()
{
    title->setText(_data ? _data->title : QString());
    tip->setText(_data ? mark(*_data) : QString());
    platform::Graphics& g = swatch->graphics();
    // Cleared before the check, so a row that loses its item loses its swatch as well.
    g.clear();
    if (!_data)
        return;
    g.beginFill(platform::Value(_data->color).toUint32() & 0xFFFFFF);
    g.drawRoundRect(0, 0, kSwatchSize, kSwatchSize, kSwatchCorner);
    g.endFill();
}

} // namespace app
