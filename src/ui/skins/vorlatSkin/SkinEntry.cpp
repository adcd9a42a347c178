#include "ui/skins/vorlatSkin/SkinEntry.h"

#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"

namespace ui {

SkinEntry::Part SkinEntry::part(const QString& attribute) const
{
    return pub::Skin::librarys().getSkin(m_skinID, attribute);
}

TextStyle SkinEntry::text(const QString& attribute) const
{
    return TextStyle(pub::Skin::librarys().getTextFormat(m_skinID, attribute));
}

qint32 SkinEntry::padding(const QString& attribute) const
{
    // The value arrives as text: "5" becomes the number 5 and then the integer 5.
    return platform::Value::toInt32(platform::Value::stringToNumber(entry(attribute)));
}

QString SkinEntry::entry(const QString& attribute) const
{
    return pub::Skin::librarys().getClassValue(m_skinID, attribute);
}

std::tuple<SkinEntry::Part, SkinEntry::Part, SkinEntry::Part, SkinEntry::Part> SkinEntry::backgrounds() const
{
    const Part up = part(QStringLiteral("up"));
    Part over = part(QStringLiteral("over"));
    Part down = part(QStringLiteral("down"));
    Part disabled = part(QStringLiteral("disabled"));
    if (!over)
        over = up;
    if (!down)
        down = over;
    if (!disabled)
        disabled = down;
    return {up, over, down, disabled};
}

std::tuple<qint32, qint32, qint32, qint32> SkinEntry::paddings() const
{
    // The order is left, top, right, bottom; all four share a type, so a caller that unpacks them
    // differently would still compile.
    return {padding(QStringLiteral("leftPad")), padding(QStringLiteral("topPad")),
            padding(QStringLiteral("rightPad")), padding(QStringLiteral("bottomPad"))};
}

} // namespace ui
