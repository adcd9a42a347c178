/*
 * Reads the entry once at construction; afterwards the size lives in the background alone, so
 * there is no second copy to keep in step.
 */
#include "ui/skins/vorlatSkin/VlLabelSkinV.h"

#include "platform/display/DisplayObject.h"
#include "ui/skins/vorlatSkin/SkinEntry.h"

namespace ui {

namespace {

// The size of a label skin that has no background.
constexpr double kNoBackgroundSize = 100;

} // namespace

VlLabelSkinV::VlLabelSkinV(const QString& skinID) : _skinID(skinID)
{
    const SkinEntry entry(skinID);
    _labelStyle = entry.text(QStringLiteral("labelTxt"));
    _bg = entry.part(QStringLiteral("bg"));
    std::tie(_leftPad, _topPad, _rightPad, _bottomPad) = entry.paddings();
}

VlLabelSkinV::~VlLabelSkinV() = default;

double VlLabelSkinV::width() const
{
    // Without a background the constant answers, whatever setWidth() was given: after
    // setWidth(250) it is still 100.
    return _bg ? _bg->width() : kNoBackgroundSize;
}

void VlLabelSkinV::setWidth(double value)
{
    if (_bg)
        _bg->setWidth(value);
}

double VlLabelSkinV::height() const
{
    return _bg ? _bg->height() : kNoBackgroundSize;
}

void VlLabelSkinV::setHeight(double value)
{
    if (_bg)
        _bg->setHeight(value);
}

} // namespace ui
