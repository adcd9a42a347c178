#pragma once

#include "platform/core/Callback.h"

#include <QString>

namespace app {

// The login window. For now a plain object with no drawing: it records what it was asked to do,
// so that the account flows and tests can follow it.
class UserBox
{
public:
    // Shows the window and puts it on the screen history.
    void addToStage();
    // The login form, titled "用户登陆".
    void toLogin();
    // Closes the window; it leaves the screen history, which calls callRemove once.
    void close();
    // After a login or registration; the user's panel of the file drawer is not built yet, so it only
    // closes the window.
    void refresh();

    bool isShown() const { return m_shown; }
    QString title() const { return m_title; }
    int refreshCount() const { return m_refreshCount; }

    // Called when the window leaves the screen history.
    platform::Callback<void()> callRemove;

private:
    bool m_shown = false;
    QString m_title;
    int m_refreshCount = 0;
};

} // namespace app
