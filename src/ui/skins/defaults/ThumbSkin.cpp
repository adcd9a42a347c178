/*
 * Loads the thumb's phase symbols and overrides the inherited size methods, so that a fixed side
 * reports a constant and ignores new values while the other side follows the backgrounds.
 */
#include "ui/skins/defaults/ThumbSkin.h"

#include "platform/display/Container.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

namespace {

constexpr double kFixedSide = 2;

} // namespace

ThumbSkin::ThumbSkin(const QString& kind, FixedSide fixed) : m_fixed(fixed)
{
    std::tie(_upBg, _overBg, _downBg, _disabledBg) = DefaultSymbols::phases(kind + QStringLiteral("Thumb"));
    // Up and disabled then share one object, which a resize reaches twice with the same value.
    if (!_disabledBg)
        _disabledBg = _upBg;
}

double ThumbSkin::width() const
{
    return m_fixed == FixedSide::Width ? kFixedSide : VlButtonSkinBase::width();
}

void ThumbSkin::setWidth(double value)
{
    if (m_fixed != FixedSide::Width)
        VlButtonSkinBase::setWidth(value);
}

double ThumbSkin::height() const
{
    return m_fixed == FixedSide::Height ? kFixedSide : VlButtonSkinBase::height();
}

void ThumbSkin::setHeight(double value)
{
    if (m_fixed != FixedSide::Height)
        VlButtonSkinBase::setHeight(value);
}

} // namespace ui
