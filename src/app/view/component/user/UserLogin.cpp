/*
 * Fills the shared form with two rows and sends what was typed to User::into, or calls
 * callRegister to change forms. The buttons are built in initStage, and the guard in buildButtons
 * keeps them single if that runs again.
 */
#include "app/view/component/user/UserLogin.h"

#include "_public/_ui/ButtonId.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "phone/ui/PhoneUI.h"

namespace app {

using pub::ButtonId;

namespace {

constexpr double kRowHeight = 100;

} // namespace

UserLogin::UserLogin()
    : UserForm({{QStringLiteral("用户名"), QStringLiteral("请输入用户名"), {}},
                {QStringLiteral("密 码"), QStringLiteral("请输入密码"), PASSWORD}},
               kRowHeight)
{
}

UserLogin::~UserLogin() = default;

void UserLogin::initStage(platform::Event& e)
{
    UserForm::initStage(e);
    buildButtons(
        {{QStringLiteral("注册账号"), ButtonId::REGISTER}, {QStringLiteral("登陆"), ButtonId::INTO}});
}

void UserLogin::onButton(const QString& id)
{
    if (id == ButtonId::REGISTER) {
        callRegister();
        return;
    }
    if (id != ButtonId::INTO)
        return;
    phone::PhoneUI::tip(WAIT_TIP);
    // The constructor argument lands in usernum, so the typed user name travels there and name
    // keeps its default.
    auto ud = std::make_shared<UserData>(rowText(0));
    ud->pw = rowText(1);
    User::getInstance().into(ud);
}

} // namespace app
