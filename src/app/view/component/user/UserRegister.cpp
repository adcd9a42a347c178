/*
 * Fills the shared form with four rows and turns them into an account record for User::login. The
 * row numbers used in onButton follow the order of the list in the constructor: 0 is the user
 * name, 1 and 2 the passwords, 3 the e-mail. Reordering that list means changing those numbers as
 * well.
 */
#include "app/view/component/user/UserRegister.h"

#include "_public/_ui/ButtonId.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Trace.h"

namespace app {

using pub::ButtonId;

namespace {

constexpr double kRowHeight = 60;

} // namespace

UserRegister::UserRegister()
    : UserForm(
          {{QStringLiteral("用户名"), QStringLiteral("请输入用户名"), {}},
           {QStringLiteral("密 码"), QStringLiteral("请输入密码"), PASSWORD},
           {QStringLiteral("再输"), QStringLiteral("请再次输入密码"), PASSWORD},
           {QStringLiteral("E-mail"), QStringLiteral("用于找回密码或当作登陆帐号"), QStringLiteral("mail")}},
          kRowHeight)
{
}

UserRegister::~UserRegister() = default;

void UserRegister::init()
{
    UserForm::init();
    buildButtons(
        {{QStringLiteral("已有账号"), ButtonId::INTO}, {QStringLiteral("注册"), ButtonId::REGISTER}});
}

void UserRegister::onButton(const QString& id)
{
    if (id == ButtonId::INTO) {
        callLogin();
        return;
    }
    if (id != ButtonId::REGISTER)
        return;
    // Checked before the record is made, so a mismatch leaves the typed rows in place for
    // correction.
    if (rowText(2) != rowText(1)) {
        phone::PhoneUI::tip(MISMATCH_TIP);
        return;
    }
    auto ud = std::make_shared<UserData>(rowText(0));
    ud->pw = rowText(1);
    ud->Email = rowText(3);
    // loginComplete is handed over as the callback; it writes a trace line and leaves the form as
    // it is.
    User::getInstance().login(ud, {this, &UserRegister::loginComplete});
}

void UserRegister::loginComplete()
{
    platform::trace(QStringLiteral("注册成功"));
}

} // namespace app
