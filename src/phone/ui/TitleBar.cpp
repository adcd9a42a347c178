/*
 * Builds a background and a title label in init(), then keeps the label centred on the background.
 * Setting the text, the width or the height ends in centre(), which works from the background's
 * current size and the measured text. Apart from title(), the accessors dereference these two
 * children, so init() must have run before they are used.
 */
#include "phone/ui/TitleBar.h"

#include "_public/_net/Librarys.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/text/TextField.h"
#include "ui/controls/VlLabel.h"
#include "ui/skin/VlConfig.h"

namespace phone {

namespace {

constexpr double kBarHeight = 80;
constexpr quint32 kStandInColor = 0xAAAAAA;
// The symbol reaches past both edges of the screen.
constexpr double kOverhang = 20;

} // namespace

TitleBar::TitleBar(const QString& skinName) : skinName(skinName) {}

TitleBar::~TitleBar() = default;

void TitleBar::init()
{
    ComponentsBase::init();
    const double screenWidth = PhoneInfo::getInstance().scrWidth;
    bg = library.getSprite(skinName);
    if (bg) {
        bg->setWidth(screenWidth + kOverhang);
    } else {
        bg = platform::make<platform::Container>();
        bg->graphics().beginFill(kStandInColor);
        bg->graphics().drawRect(0, 0, screenWidth, kBarHeight);
        bg->graphics().endFill();
    }
    addChild(bg);
    titleTxt = platform::make<ui::VlLabel>();
    titleTxt->setSkinID(ui::VlConfig::getInstance().getStyleValue(skinName, QStringLiteral("title")));
    addChild(titleTxt);
    titleTxt->setAutoSize(true);
}

QString TitleBar::title() const
{
    return titleTxt ? titleTxt->text() : QString();
}

void TitleBar::setTitle(const QString& value)
{
    titleTxt->setText(value);
    centre();
}

double TitleBar::width() const
{
    return bg->width();
}

void TitleBar::setWidth(double value)
{
    bg->setWidth(value);
    centre();
}

double TitleBar::height() const
{
    return bg->height();
}

void TitleBar::setHeight(double value)
{
    bg->setHeight(value);
    centre();
}

void TitleBar::centre()
{
    const platform::TextField& text = titleTxt->textField();
    // A 100 wide title on a 660 wide bar goes to x 280; a 700 wide one goes to −20 and sticks out
    // equally on both sides.
    titleTxt->setX((width() - text.textWidth()) * 0.5);
    titleTxt->setY((height() - text.textHeight()) * 0.5);
}

} // namespace phone
