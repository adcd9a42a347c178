#pragma once

#include "phone/ui/PhWindow.h"
#include "platform/core/Callback.h"

#include <memory>

namespace app {

class UserLogin;
class UserRegister;

// The login window: a modal window that switches between the login form and the registration form,
// each made on first need and then only hidden or shown, so that what was typed stays. The card is as
// high as the form on show needs; it keeps the window's place and width. A logout empties the
// password rows, so that a window kept open or shown again offers no one the last login.
class UserBox : public phone::PhWindow
{
public:
    static inline const QString LOGIN_TITLE = QStringLiteral("用户登陆");
    static inline const QString REGISTER_TITLE = QStringLiteral("用户注册");
    // Where the forms stand in the window.
    static constexpr double kFormX = 20;
    static constexpr double kFormY = 100;
    // The card ends this far below the form's button row, as far as the form stands from its sides.
    static constexpr double kFootRoom = kFormX;

    UserBox();
    ~UserBox() override;

    // On the screen layer and not hidden.
    bool isShown() const;
    void toLogin();
    void register_();
    // After a login, registration or profile save: callShowUser, then the window closes when it is
    // shown, whether or not another window stands over it. A hidden window stays hidden.
    void refresh();

    // None until the form was first shown.
    const std::shared_ptr<UserLogin>& login() const { return m_login; }
    const std::shared_ptr<UserRegister>& registerForm() const { return m_register; }

    platform::Callback<void()> callShowUser;

private:
    void onExit(platform::Event& e);

    std::shared_ptr<UserLogin> m_login;
    std::shared_ptr<UserRegister> m_register;
};

} // namespace app
