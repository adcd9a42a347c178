#pragma once

#include "platform/core/Callback.h"

#include <QString>

namespace phone {

// An entry of the screen history: what the history tells it, and what it reads of it.
class IScreen
{
public:
    virtual ~IScreen() = default;

    virtual void intoActive() = 0;
    virtual void hideActive() = 0;
    virtual void renewActive() = 0;
    // False refuses the removal.
    virtual bool removeActive(bool nowRemove = false) = 0;
    // Runs at the start of the final removal, never when the screen only hides.
    virtual const platform::Callback<void()>& callRemove() const = 0;
    virtual void setCallRemove(platform::Callback<void()> value) = 0;
    // Leaving hides the screen instead of removing it.
    virtual bool useBackHide() const = 0;
    virtual void setUseBackHide(bool value) = 0;
    // A screen that holds the page keeps the one beneath it shown.
    virtual bool holdPage() const = 0;
    virtual void setHoldPage(bool value) = 0;
    // A forced-out screen is taken off when a screen that is not forced out is pushed over it.
    virtual bool forceOut() const = 0;
    virtual void setForceOut(bool value) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& value) = 0;
};

} // namespace phone
