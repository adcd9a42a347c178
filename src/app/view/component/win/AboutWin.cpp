/*
 * Lays a card over a picture loaded by the base class, writes the version on it and connects its
 * two buttons. The text and the buttons are looked up by name in the skin, and one that is not
 * found is skipped.
 */
#include "app/view/component/win/AboutWin.h"

#include "app/data/GlobalFile.h"
#include "app/data/NetPath.h"
#include "app/data/UpCheck.h"
#include "platform/display/StateButton.h"
#include "platform/io/AppServices.h"
#include "platform/text/TextField.h"

namespace app {

namespace {

constexpr double kSkinTop = 100;

} // namespace

AboutWin::AboutWin() : HelpImg(SKIN) {}

AboutWin::~AboutWin() = default;

void AboutWin::init()
{
    HelpImg::init();
    skin->setY(kSkinTop);
    // Centres the card: a screen 480 wide and a card 400 wide give x = 40.
    skin->setX((scrWid - skin->width()) * 0.5);
    load(PICTURE);
    if (const auto txt = getTxt(QStringLiteral("txt")))
        txt->setText(QStringLiteral("岚格屿 ") + GlobalFile::getInstance().version);
    if (const auto up = getBtn(QStringLiteral("upBtn")))
        up->addEventListener(platform::Event::CLICK, this, &AboutWin::onUp);
    if (const auto site = getBtn(QStringLiteral("siteBtn")))
        site->addEventListener(platform::Event::CLICK, this, &AboutWin::onSite);
}

void AboutWin::onUp(platform::Event&)
{
    GlobalFile::getInstance().upCheck().startCheck(UpCheck::ShowTip::Yes);
}

void AboutWin::onSite(platform::Event&)
{
    platform::AppServices::openUrl(NetPath::webUrl());
}

} // namespace app
