/*
 * Reads the label styles and paddings after the base has taken the backgrounds from the same
 * entry.
 */
#include "ui/skins/vorlatSkin/VlLabelButtonSkinV.h"

#include "ui/skins/vorlatSkin/SkinEntry.h"

namespace ui {

namespace {

TextStyle centred(TextStyle style)
{
    style.textFormat.align = platform::TextFormat::Align::Center;
    return style;
}

} // namespace

VlLabelButtonSkinV::VlLabelButtonSkinV(const QString& skinID) : VlButtonSkinV(skinID), _skinID(skinID)
{
    const SkinEntry entry(skinID);
    // Only these two are forced to the centre; the others keep the entry's alignment.
    _upTxtStyle = centred(entry.text(QStringLiteral("upTxt")));
    _overTxtStyle = centred(entry.text(QStringLiteral("overTxt")));
    _downTxtStyle = entry.text(QStringLiteral("downTxt"));
    _disabledTxtStyle = entry.text(QStringLiteral("disabledTxt"));
    // paddings() yields left, top, right, bottom, unlike the fields' declaration order.
    std::tie(_leftPad, _topPad, _rightPad, _bottomPad) = entry.paddings();
}

} // namespace ui
