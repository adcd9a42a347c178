#include "app/view/component/user/UserBox.h"

#include "app/view/component/user/User.h"
#include "app/view/component/user/UserLogin.h"
#include "app/view/component/user/UserRegister.h"
#include "app/view/events/UserEvent.h"
#include "platform/core/Make.h"

namespace app {

namespace {

template <class Form> void place(phone::PhWindow& box, std::shared_ptr<Form>& form)
{
    form->setX(UserBox::kFormX);
    form->setY(UserBox::kFormY);
    box.addChild(form);
}

// An empty card under the buttons reads as a form that has more to come.
void fit(phone::PhWindow& box, const UserForm& form)
{
    box.setHeight(UserBox::kFormY + form.contentHeight() + UserBox::kFootRoom);
}

} // namespace

UserBox::UserBox()
{
    User::getInstance().addEventListener(UserEvent::EXIT, this, &UserBox::onExit);
}

UserBox::~UserBox() = default;

bool UserBox::isShown() const
{
    return parent() && visible();
}

void UserBox::toLogin()
{
    setTitle(LOGIN_TITLE);
    if (m_register)
        m_register->setVisible(false);
    if (m_login) {
        m_login->setVisible(true);
    } else {
        m_login = platform::make<UserLogin>();
        m_login->callRegister = {this, [this] { register_(); }};
        place(*this, m_login);
    }
    fit(*this, *m_login);
}

void UserBox::register_()
{
    setTitle(REGISTER_TITLE);
    if (m_login)
        m_login->setVisible(false);
    if (m_register) {
        m_register->setVisible(true);
    } else {
        m_register = platform::make<UserRegister>();
        m_register->callLogin = {this, [this] { toLogin(); }};
        place(*this, m_register);
    }
    fit(*this, *m_register);
}

void UserBox::refresh()
{
    callShowUser();
    // Closing is not only for the top window: a tip or a message box over it must not keep it open.
    if (isShown())
        close();
}

void UserBox::onExit(platform::Event&)
{
    // The user name stays: it is no secret, and the next login is most often the same user's.
    if (m_login)
        m_login->clearPasswords();
    if (m_register)
        m_register->clearPasswords();
}

} // namespace app
