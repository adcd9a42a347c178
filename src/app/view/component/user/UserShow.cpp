#include "app/view/component/user/UserShow.h"

#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/io/AppServices.h"
#include "platform/text/TextField.h"

namespace app {

using pub::ButtonId;

namespace {

constexpr double kSideRoom = 80;
constexpr double kButtonHeight = 100;
constexpr double kButtonGap = 10;

} // namespace

UserShow::UserShow() : ComponentsBase(SKIN) {}

UserShow::~UserShow() = default;

void UserShow::init()
{
    ComponentsBase::init();
    userName = getTxt(QStringLiteral("userName"));
    if (!userName)
        throw platform::Error(SKIN + QStringLiteral(": the skin part lacks userName"));

    m_btn = platform::make<phone::ButtonGroud>(phone::ButtonGroud::records(
        {{QStringLiteral("讨论"), ButtonId::BBS}, {QStringLiteral("注销"), ButtonId::EXIT}}));
    const GlobalSet& set = GlobalSet::getInstance();
    const double rowWidth = phone::PhoneInfo::getInstance().scrWidth - kSideRoom;
    // The card is drawn as wide as the row at 480 px; on other screens it grows or shrinks whole to
    // stay as wide as the row, and the row grows with the screen's scale.
    const double cardScale = rowWidth / skin->width();
    skin->setScaleX(cardScale);
    skin->setScaleY(cardScale);
    m_btn->setWidth(rowWidth);
    m_btn->setHeight(set.renewNum(kButtonHeight));
    m_btn->setY(skin->height() + set.renewNum(kButtonGap));
    addChild(m_btn);
    set.renewBtnGroud(m_btn.get());
    m_btn->addEventListener(platform::Event::CLICK, this, &UserShow::onButton);
}

void UserShow::refresh()
{
    const std::shared_ptr<UserData> ud = User::getInstance().userData();
    if (!ud)
        return;
    userName->setText(QStringLiteral("您好，") + ud->name + QLatin1Char('(') + ud->usernum +
                      QLatin1Char(')'));
}

QString UserShow::greeting() const
{
    return userName->text();
}

void UserShow::onButton(platform::Event&)
{
    const QString id = m_btn->selectObj.get(QStringLiteral("id")).toString();
    if (id == ButtonId::BBS)
        // The built-in forum site: the remote configuration does not move it.
        platform::AppServices::openUrl(NetPath::builtIn().bbsWeb);
    else if (id == ButtonId::EXIT)
        User::getInstance().exit();
}

} // namespace app
