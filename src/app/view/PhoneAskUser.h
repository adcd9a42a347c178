#pragma once

#include "app/IAskUser.h"
#include "platform/core/Trackable.h"

#include <memory>

namespace app {

class UpDialog;
class UserBox;

// The screens' way of asking the user: the phone kit's message box and tip bar, the password window
// and the sync-conflict screen of OpenDialog, the login window and the update window, all drawn on the
// stage.
class PhoneAskUser : public IAskUser, public platform::Trackable
{
public:
    void tip(const QString& text) override;
    void alert(const QString& text, const std::optional<QString>& title, const Buttons& buttons,
               OnAnswer answer) override;
    void askPassword(const QString& password, OnAnswer answer) override;
    void openMerge(const platform::Value& localObj, const platform::Value& netObj,
                   const QSet<QString>& localDel, OnMerge merge) override;
    void openLogin() override;
    void closeLogin() override;
    void openUpdate() override;
    std::shared_ptr<phone::PhColorPicker> showColorPicker(int color) override;

    // The login window openLogin made, until it has left the screen history; none otherwise.
    const std::shared_ptr<UserBox>& loginBox() const { return m_loginBox; }
    // The update window made last while the screens hold it, or none.
    std::shared_ptr<UpDialog> upDialog() const { return m_upDialog.lock(); }

private:
    std::shared_ptr<UserBox> m_loginBox;
    std::weak_ptr<UpDialog> m_upDialog;
};

} // namespace app
