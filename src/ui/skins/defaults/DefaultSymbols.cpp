/*
 * Supplies the display parts of the default skins from a symbol library written as XML in the
 * code, so they need no asset file. The first request parses the text into a symbol domain that
 * stays for the rest of the run, and later requests only make instances from it. create takes one
 * exact name, while phases builds four names from a stem and passes each to create. The names tie
 * the library to the skin classes: after a rename on one side only, the code still compiles but
 * the part comes back null.
 */
#include "ui/skins/defaults/DefaultSymbols.h"

#include "platform/display/Container.h"
#include "platform/skin/SkinReader.h"
#include "platform/skin/SymbolDomain.h"

namespace ui {

namespace {

// Paper, ink, lines, the green accent, sand and brown, at scale 1.
const char kSymbols[] = R"(<library>
  <symbol name="Button_upSkin" kind="container" scale9="4 4 72 16">
    <shape><rect width="80" height="24" rx="4" fill="#FFFFFF" stroke="#E2DDD3"/></shape></symbol>
  <symbol name="Button_overSkin" kind="container" scale9="4 4 72 16">
    <shape><rect width="80" height="24" rx="4" fill="#F7F5F0" stroke="#D0B892"/></shape></symbol>
  <symbol name="Button_downSkin" kind="container" scale9="4 4 72 16">
    <shape><rect width="80" height="24" rx="4" fill="#E2DDD3" stroke="#756051"/></shape></symbol>
  <symbol name="Button_disabledSkin" kind="container" scale9="4 4 72 16">
    <shape><rect width="80" height="24" rx="4" fill="#F0EEE9" stroke="#E2DDD3"/></shape></symbol>

  <symbol name="LabelButton_textStyle" kind="container">
    <text x="5" y="2" width="70" height="20" size="14" color="#B8B2A8">Label</text>
    <text x="5" y="2" width="70" height="20" size="14" color="#756051">Label</text>
    <text x="5" y="2" width="70" height="20" size="14" color="#417A6B">Label</text>
    <text x="5" y="2" width="70" height="20" size="14" color="#333333">Label</text>
  </symbol>

  <symbol name="CheckBox_upIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#FFFFFF" stroke="#8A8580"/></shape></symbol>
  <symbol name="CheckBox_overIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#FFFFFF" stroke="#417A6B"/></shape></symbol>
  <symbol name="CheckBox_downIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#E2DDD3" stroke="#417A6B"/></shape></symbol>
  <symbol name="CheckBox_disabledIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#F0EEE9" stroke="#E2DDD3"/></shape></symbol>
  <symbol name="CheckBox_selectedUpIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#417A6B"/></shape>
    <shape><polyline points="3 7 6 10 11 4" fill="none" stroke="#FFFFFF" stroke-width="2"/></shape></symbol>
  <symbol name="CheckBox_selectedOverIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#4D8878"/></shape>
    <shape><polyline points="3 7 6 10 11 4" fill="none" stroke="#FFFFFF" stroke-width="2"/></shape></symbol>
  <symbol name="CheckBox_selectedDownIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#35665A"/></shape>
    <shape><polyline points="3 7 6 10 11 4" fill="none" stroke="#FFFFFF" stroke-width="2"/></shape></symbol>
  <symbol name="CheckBox_selectedDisabledIcon" kind="container">
    <shape><rect width="14" height="14" rx="2" fill="#B8B2A8"/></shape>
    <shape><polyline points="3 7 6 10 11 4" fill="none" stroke="#FFFFFF" stroke-width="2"/></shape></symbol>

  <symbol name="CheckButton_textStyle" kind="container">
    <text x="20" y="2" width="80" height="20" size="14" color="#B8B2A8">Label</text>
    <text x="20" y="2" width="80" height="20" size="14" color="#35665A">Label</text>
    <text x="20" y="2" width="80" height="20" size="14" color="#417A6B">Label</text>
    <text x="20" y="2" width="80" height="20" size="14" color="#417A6B">Label</text>
    <text x="20" y="2" width="80" height="20" size="14" color="#B8B2A8">Label</text>
    <text x="20" y="2" width="80" height="20" size="14" color="#756051">Label</text>
    <text x="20" y="2" width="80" height="20" size="14" color="#417A6B">Label</text>
    <text x="20" y="2" width="80" height="20" size="14" color="#333333">Label</text>
  </symbol>

  <symbol name="TabBar_upSkin" kind="container">
    <shape><rect width="80" height="26" fill="#F7F5F0" stroke="#E2DDD3"/></shape></symbol>
  <symbol name="TabBar_overSkin" kind="container">
    <shape><rect width="80" height="26" fill="#FFFFFF" stroke="#D0B892"/></shape></symbol>
  <symbol name="TabBar_downSkin" kind="container">
    <shape><rect width="80" height="26" fill="#FFFFFF" stroke="#417A6B"/></shape></symbol>
  <symbol name="TabBar_disabledSkin" kind="container">
    <shape><rect width="80" height="26" fill="#F0EEE9" stroke="#E2DDD3"/></shape></symbol>

  <symbol name="HScrollArrowUp_upSkin" kind="container"><use symbol="ArrowLeft"/></symbol>
  <symbol name="HScrollArrowUp_overSkin" kind="container"><use symbol="ArrowLeftOver"/></symbol>
  <symbol name="HScrollArrowUp_downSkin" kind="container"><use symbol="ArrowLeftDown"/></symbol>
  <symbol name="HScrollArrowUp_disabledSkin" kind="container"><use symbol="ArrowLeftDisabled"/></symbol>
  <symbol name="HScrollArrowDown_upSkin" kind="container"><use symbol="ArrowLeft" x="15" scalex="-1"/></symbol>
  <symbol name="HScrollArrowDown_overSkin" kind="container"><use symbol="ArrowLeftOver" x="15" scalex="-1"/></symbol>
  <symbol name="HScrollArrowDown_downSkin" kind="container"><use symbol="ArrowLeftDown" x="15" scalex="-1"/></symbol>
  <symbol name="HScrollArrowDown_disabledSkin" kind="container">
    <use symbol="ArrowLeftDisabled" x="15" scalex="-1"/></symbol>
  <symbol name="HScrollTrack_skin" kind="container">
    <shape><rect width="100" height="15" fill="#F0EEE9"/></shape></symbol>
  <symbol name="HScrollThumb_upSkin" kind="container">
    <shape><rect y="3" width="30" height="9" rx="4" fill="#D0B892"/></shape></symbol>
  <symbol name="HScrollThumb_overSkin" kind="container">
    <shape><rect y="3" width="30" height="9" rx="4" fill="#C2A77C"/></shape></symbol>
  <symbol name="HScrollThumb_downSkin" kind="container">
    <shape><rect y="3" width="30" height="9" rx="4" fill="#756051"/></shape></symbol>

  <symbol name="VScrollArrowUp_upSkin" kind="container"><use symbol="ArrowLeft" x="15" rotation="90"/></symbol>
  <symbol name="VScrollArrowUp_overSkin" kind="container"><use symbol="ArrowLeftOver" x="15" rotation="90"/></symbol>
  <symbol name="VScrollArrowUp_downSkin" kind="container"><use symbol="ArrowLeftDown" x="15" rotation="90"/></symbol>
  <symbol name="VScrollArrowUp_disabledSkin" kind="container">
    <use symbol="ArrowLeftDisabled" x="15" rotation="90"/></symbol>
  <symbol name="VScrollArrowDown_upSkin" kind="container"><use symbol="ArrowLeft" y="15" rotation="-90"/></symbol>
  <symbol name="VScrollArrowDown_overSkin" kind="container">
    <use symbol="ArrowLeftOver" y="15" rotation="-90"/></symbol>
  <symbol name="VScrollArrowDown_downSkin" kind="container">
    <use symbol="ArrowLeftDown" y="15" rotation="-90"/></symbol>
  <symbol name="VScrollArrowDown_disabledSkin" kind="container">
    <use symbol="ArrowLeftDisabled" y="15" rotation="-90"/></symbol>
  <symbol name="VScrollTrack_skin" kind="container">
    <shape><rect width="15" height="100" fill="#F0EEE9"/></shape></symbol>
  <symbol name="VScrollThumb_upSkin" kind="container">
    <shape><rect x="3" width="9" height="30" rx="4" fill="#D0B892"/></shape></symbol>
  <symbol name="VScrollThumb_overSkin" kind="container">
    <shape><rect x="3" width="9" height="30" rx="4" fill="#C2A77C"/></shape></symbol>
  <symbol name="VScrollThumb_downSkin" kind="container">
    <shape><rect x="3" width="9" height="30" rx="4" fill="#756051"/></shape></symbol>

  <symbol name="HSliderThumb_upSkin" kind="container">
    <shape><rect width="10" height="16" rx="3" fill="#417A6B"/></shape></symbol>
  <symbol name="HSliderThumb_overSkin" kind="container">
    <shape><rect width="10" height="16" rx="3" fill="#4D8878"/></shape></symbol>
  <symbol name="HSliderThumb_downSkin" kind="container">
    <shape><rect width="10" height="16" rx="3" fill="#35665A"/></shape></symbol>
  <symbol name="HSliderThumb_disabledSkin" kind="container">
    <shape><rect width="10" height="16" rx="3" fill="#B8B2A8"/></shape></symbol>
  <symbol name="HSliderTrack_skin" kind="container">
    <shape><rect y="6" width="100" height="4" rx="2" fill="#E2DDD3"/></shape></symbol>
  <symbol name="HSliderTrack_disabledSkin" kind="container">
    <shape><rect y="6" width="100" height="4" rx="2" fill="#F0EEE9"/></shape></symbol>
  <symbol name="VSliderThumb_upSkin" kind="container">
    <shape><rect width="16" height="10" rx="3" fill="#417A6B"/></shape></symbol>
  <symbol name="VSliderThumb_overSkin" kind="container">
    <shape><rect width="16" height="10" rx="3" fill="#4D8878"/></shape></symbol>
  <symbol name="VSliderThumb_downSkin" kind="container">
    <shape><rect width="16" height="10" rx="3" fill="#35665A"/></shape></symbol>
  <symbol name="VSliderThumb_disabledSkin" kind="container">
    <shape><rect width="16" height="10" rx="3" fill="#B8B2A8"/></shape></symbol>
  <symbol name="VSliderTrack_skin" kind="container">
    <shape><rect x="6" width="4" height="100" rx="2" fill="#E2DDD3"/></shape></symbol>
  <symbol name="VSliderTrack_disabledSkin" kind="container">
    <shape><rect x="6" width="4" height="100" rx="2" fill="#F0EEE9"/></shape></symbol>

  <symbol name="Panel_bgSkin" kind="container" scale9="8 8 184 134">
    <shape><rect width="200" height="150" rx="8" fill="#FFFFFF" stroke="#E2DDD3"/></shape></symbol>

  <symbol name="ArrowLeft" kind="container">
    <shape><rect width="15" height="15" fill="#F7F5F0" stroke="#E2DDD3"/></shape>
    <shape><polygon points="10 4 5 7.5 10 11" fill="#756051"/></shape></symbol>
  <symbol name="ArrowLeftOver" kind="container">
    <shape><rect width="15" height="15" fill="#FFFFFF" stroke="#D0B892"/></shape>
    <shape><polygon points="10 4 5 7.5 10 11" fill="#417A6B"/></shape></symbol>
  <symbol name="ArrowLeftDown" kind="container">
    <shape><rect width="15" height="15" fill="#E2DDD3" stroke="#756051"/></shape>
    <shape><polygon points="10 4 5 7.5 10 11" fill="#35665A"/></shape></symbol>
  <symbol name="ArrowLeftDisabled" kind="container">
    <shape><rect width="15" height="15" fill="#F0EEE9" stroke="#E2DDD3"/></shape>
    <shape><polygon points="10 4 5 7.5 10 11" fill="#B8B2A8"/></shape></symbol>
</library>
)";

// The numbers in the library depend on each other. A scale9 rectangle is x, y, width and height of
// the stretchable middle: "4 4 72 16" in the 80 by 24 button leaves a border of 4 on each side, as
// wide as its corner radius, so resizing a shape means resizing its rectangle too. The other
// arrows are ArrowLeft turned within its 15 by 15 box, with an offset of 15 to bring it back into
// place: the tip at (5, 7.5) lands at (10, 7.5) when mirrored, at (7.5, 5) when rotated by 90 and
// at (7.5, 10) when rotated by -90.
const platform::SymbolDomain& domain()
{
    // A local static is built when control first reaches it, so the library is parsed once, at the
    // first request, and not at program start. C++ also makes that first construction happen once
    // if several threads arrive together. The QByteArray takes the text up to its terminating
    // zero, so the literal must not contain a zero byte. "DefaultSymbols" is just the name handed
    // to the reader along with the text; symbols are looked up by their own name attributes.
    static const platform::SymbolDomain symbols(
        platform::SkinReader::read(QByteArray(kSymbols), QStringLiteral("DefaultSymbols"), QString()));
    // The reference stays valid after the call because the static lives until the program ends, so
    // callers need no copy.
    return symbols;
}

} // namespace

// The name must be written in full, suffix included, and the suffixes vary: "Button_upSkin",
// "CheckBox_upIcon", "HScrollTrack_skin", "LabelButton_textStyle". In the text style symbols the
// order of the children carries the meaning. Children stack in the order written, as the tick over
// its check box needs, so the last text is the topmost. For the four texts of
// LabelButton_textStyle, number 1 from the top is index 4 - 1 = 3, the #333333 one, and index 0 is
// the #B8B2A8 one. Reordering them would swap the styles between phases.
std::shared_ptr<platform::Container> DefaultSymbols::create(const QString& name)
{
    // A display object can stand in one place only, so two buttons that use the same symbol each
    // need their own call.
    return domain().createContainer(name);
}

// A stem need not have all four symbols, and a part without one is null while the others are still
// filled. "Button" gives four parts. "HScrollThumb" gives three and a null disabled part.
// "HSliderTrack" gives only the disabled part, since its normal look is named "_skin" and has to
// be fetched with create. The check box icons end in "Icon", so the stem "CheckBox" gives four
// nulls. Callers therefore have to accept null in any position.
std::tuple<DefaultSymbols::Part, DefaultSymbols::Part, DefaultSymbols::Part, DefaultSymbols::Part>
DefaultSymbols::phases(const QString& stem)
{
    // The order of the four calls is the order of the tuple, and callers unpack it by position;
    // all parts have the same type, so the compiler would not notice a swap. Each container
    // pointer is converted to a display object pointer here, which needs the full definition of
    // Container and not just its forward declaration.
    return {create(stem + QStringLiteral("_upSkin")), create(stem + QStringLiteral("_overSkin")),
            create(stem + QStringLiteral("_downSkin")), create(stem + QStringLiteral("_disabledSkin"))};
}

} // namespace ui
