#pragma once

#include "pc/ComponentsBase.h"

#include <memory>

namespace phone {
class ButtonGroud;
}

namespace app {

// The user panel of the file drawer: the greeting of the logged-in user on "UserBoxFace" over the
// buttons "讨论" (the forum site) and "注销" (log out), the card as wide as the buttons.
class UserShow : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("UserBoxFace");

    UserShow();
    ~UserShow() override;

    // Writes the greeting of the logged-in user; nothing without one.
    void refresh();
    QString greeting() const;
    const std::shared_ptr<phone::ButtonGroud>& btn() const { return m_btn; }

protected:
    void init() override;

private:
    void onButton(platform::Event& e);

    std::shared_ptr<platform::TextField> userName;
    std::shared_ptr<phone::ButtonGroud> m_btn;
};

} // namespace app
