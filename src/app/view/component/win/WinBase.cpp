/*
 * Gets the back button from the skin library in init(), places it and ties its click to
 * backScreen().
 */
#include "app/view/component/win/WinBase.h"

#include "_public/_net/Librarys.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Error.h"
#include "platform/display/StateButton.h"

namespace app {

namespace {

const QString BACK_SKIN = QStringLiteral("BackBtn");
constexpr double kBackLift = 50;

} // namespace

WinBase::WinBase(const QString& skinID)
    : ScreenCanvas(skinID), scrWid(global.scrWidth), scrHei(global.scrHeight)
{
}

WinBase::~WinBase() = default;

void WinBase::init()
{
    ScreenCanvas::init();
    backBtn = library.getButton(BACK_SKIN);
    // A skin without the button ends init() here, before the pointer is used.
    if (!backBtn)
        throw platform::Error(QStringLiteral("未找到皮肤文件:") + BACK_SKIN);
    backBtn->setName(BACK_SKIN);
    backBtn->setX((scrWid - backBtn->width()) * 0.5);
    // A screen 800 high and a button 60 high give y = 800 - 60 - 50 = 690.
    backBtn->setY(scrHei - backBtn->height() - kBackLift);
    addChild(backBtn);
    backBtn->addEventListener(platform::Event::CLICK, this, &WinBase::onBack);
}

void WinBase::onBack(platform::Event&)
{
    backScreen();
}

} // namespace app
