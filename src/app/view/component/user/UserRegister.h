#pragma once

#include "app/view/component/user/UserForm.h"
#include "platform/core/Callback.h"

namespace app {

// The registration form: user name, the password twice and an e-mail over "已有账号" and "注册".
// "注册" sends nothing while the two passwords differ.
class UserRegister : public UserForm
{
public:
    static inline const QString MISMATCH_TIP = QStringLiteral("两次密码不一至");

    UserRegister();
    ~UserRegister() override;

    // Switches the window to the login form.
    platform::Callback<void()> callLogin;

protected:
    void init() override;
    void onButton(const QString& id) override;

private:
    void loginComplete();
};

} // namespace app
