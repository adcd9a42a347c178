#include "app/view/PhoneAskUser.h"

#include "app/view/component/user/UserBox.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "app/view/component/win/UpDialog.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/DelayedCall.h"

namespace app {

void PhoneAskUser::tip(const QString& text)
{
    phone::PhoneUI::tip(text);
}

void PhoneAskUser::alert(const QString& text, const std::optional<QString>& title, const Buttons& buttons,
                         OnAnswer answer)
{
    phone::PhAlert::show(text, title.value_or(phone::PhAlert::DEFAULT_TITLE), {},
                         phone::ButtonGroud::records(buttons), std::move(answer));
}

void PhoneAskUser::askPassword(const QString& password, OnAnswer answer)
{
    OpenDialog::getInstance().openSetPw()->inputPw(std::move(answer), password);
}

void PhoneAskUser::openMerge(const platform::Value& localObj, const platform::Value& netObj,
                             const QSet<QString>& localDel, OnMerge merge)
{
    const auto win = OpenDialog::getInstance().openSynReplace();
    win->setAnswer(std::move(merge));
    win->showList(localObj, netObj, localDel);
}

void PhoneAskUser::openLogin()
{
    m_loginBox = std::make_shared<UserBox>();
    m_loginBox->addToStage();
    m_loginBox->toLogin();
    // The window calls this from its own close: it is dropped once that is over.
    m_loginBox->callRemove = [this, life = lifeToken(), box = m_loginBox.get()] {
        platform::callSoon([this, life, box] {
            if (!life.expired() && m_loginBox.get() == box)
                m_loginBox.reset();
        });
    };
}

void PhoneAskUser::closeLogin()
{
    if (m_loginBox && m_loginBox->isShown())
        m_loginBox->close();
}

void PhoneAskUser::openUpdate()
{
    m_upDialog = std::make_shared<UpDialog>();
    m_upDialog->addToStage();
}

} // namespace app
