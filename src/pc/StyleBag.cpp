/*
 * Gives skinned objects their look by style name: setSkinID stores the name and triggers drawSkin,
 * and the readers look attributes up under that stored name in the shared configuration.
 */
#include "pc/StyleBag.h"

#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "platform/core/Value.h"
#include "ui/skin/VlConfig.h"

namespace pc {

StyleBag::StyleBag() : faceExist(ui::VlConfig::getInstance().exist()) {}

StyleBag::~StyleBag() = default;

void StyleBag::setSkinID(const QString& value)
{
    // Stored before drawSkin, whose overrides may read attributes by it.
    cssName = value;
    if (!cssName.isEmpty())
        drawSkin();
}

platform::TextFormat StyleBag::getTxtFormatM(const QString& id) const
{
    const ui::VlConfig& config = ui::VlConfig::getInstance();
    // Two lookups: the attribute's value is itself the name of the entry to convert.
    return ui::VlConfig::transform(config.getStyle(getStrM(id)));
}

QString StyleBag::getStrM(const QString& id) const
{
    return ui::VlConfig::getInstance().getStyleValue(cssName, id);
}

double StyleBag::getNumberM(const QString& id) const
{
    return platform::Value::stringToNumber(getStrM(id));
}

std::shared_ptr<platform::DisplayObject> StyleBag::getDisplayM(const QString& id) const
{
    return pub::Skin::librarys().getSkin(cssName, id);
}

} // namespace pc
