/*
 * Lets the base class set up the bar, then gives its title field a white default format scaled to
 * the screen.
 */
#include "app/view/component/part/TitleBarUse.h"

#include "app/data/GlobalSet.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "ui/controls/VlLabel.h"

namespace app {

namespace {

constexpr double kTitleSize = 20;
constexpr quint32 kTitleColor = 0xFFFFFF;

} // namespace

TitleBarUse::TitleBarUse(const QString& skinName) : TitleBar(skinName) {}

TitleBarUse::~TitleBarUse() = default;

void TitleBarUse::init()
{
    // Comes first because titleTxt is used below without a null check.
    TitleBar::init();
    platform::TextFormat format;
    format.size = GlobalSet::getInstance().renewNum(kTitleSize);
    format.color = kTitleColor;
    titleTxt->textField().setDefaultTextFormat(format);
}

} // namespace app
