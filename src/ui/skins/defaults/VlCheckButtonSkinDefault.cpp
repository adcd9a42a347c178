/*
 * Builds the eight icons and eight label styles of a check button from named symbols. The icons go
 * into the background slots, so the inherited size methods act on them, and the styles are read by
 * number from a single symbol.
 */
#include "ui/skins/defaults/VlCheckButtonSkinDefault.h"

#include "platform/display/Container.h"
#include "ui/skins/VlSymbolSkinUtility.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

namespace {

constexpr double kIconTop = 5;

} // namespace

VlCheckButtonSkinDefault::VlCheckButtonSkinDefault()
{
    _upBg = DefaultSymbols::create(QStringLiteral("CheckBox_upIcon"));
    _overBg = DefaultSymbols::create(QStringLiteral("CheckBox_overIcon"));
    _downBg = DefaultSymbols::create(QStringLiteral("CheckBox_downIcon"));
    _disabledBg = DefaultSymbols::create(QStringLiteral("CheckBox_disabledIcon"));
    _selectedUpBg = DefaultSymbols::create(QStringLiteral("CheckBox_selectedUpIcon"));
    _selectedOverBg = DefaultSymbols::create(QStringLiteral("CheckBox_selectedOverIcon"));
    _selectedDownBg = DefaultSymbols::create(QStringLiteral("CheckBox_selectedDownIcon"));
    _selectedDisabledBg = DefaultSymbols::create(QStringLiteral("CheckBox_selectedDisabledIcon"));
    // Runs after the eight assignments because it reads the pointers they set; the inherited list
    // covers the selected icons too.
    for (platform::DisplayObject* icon : sizedBackgrounds())
        icon->setY(kIconTop);

    const auto styles = DefaultSymbols::create(QStringLiteral("CheckButton_textStyle"));
    // The order must match the numbering in the symbol: number 5 goes to targets[4], the selected
    // up style.
    std::optional<TextStyle>* const targets[] = {
        &_upTxtStyle,         &_overTxtStyle,         &_downTxtStyle,         &_disabledTxtStyle,
        &_selectedUpTxtStyle, &_selectedOverTxtStyle, &_selectedDownTxtStyle, &_selectedDisabledTxtStyle,
    };
    for (qint32 number = 1; number <= 8; ++number) {
        std::optional<TextStyle>& style = *targets[number - 1];
        style = VlSymbolSkinUtility::getTextStyle(styles.get(), number);
        // A style that was not found stays empty and takes no flag.
        if (style)
            style->customLayout = true;
    }
}

} // namespace ui
