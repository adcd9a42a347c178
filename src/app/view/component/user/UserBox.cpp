#include "app/view/component/user/UserBox.h"

namespace app {

void UserBox::addToStage()
{
    m_shown = true;
}

void UserBox::toLogin()
{
    m_title = QStringLiteral("用户登陆");
}

void UserBox::close()
{
    if (!m_shown)
        return;
    m_shown = false;
    callRemove();
}

void UserBox::refresh()
{
    ++m_refreshCount;
    close();
}

} // namespace app
