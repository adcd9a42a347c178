#pragma once

#include "app/view/component/user/UserForm.h"
#include "platform/core/Callback.h"

namespace app {

// The login form: user name and password over "注册账号" and "登陆". "登陆" hands both to the account,
// which reports the outcome itself.
class UserLogin : public UserForm
{
public:
    static inline const QString WAIT_TIP = QStringLiteral("正在登陆，请稍等");

    UserLogin();
    ~UserLogin() override;

    // Switches the window to the registration form.
    platform::Callback<void()> callRegister;

protected:
    void initStage(platform::Event& e) override;
    void onButton(const QString& id) override;
};

} // namespace app
