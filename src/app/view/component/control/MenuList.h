#pragma once

#include "platform/core/Callback.h"
#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace phone {
class PhTipGroud;
}
namespace platform {
class Event;
}

namespace app {

class TopBar;

// The main menu: a callout box under the top bar's menu button whose "btns" hold the entries. While it
// shows, the next release anywhere hides it and then runs the entry it landed on: the view modes, the
// password, the categories, the account, the feedback, the about screen and quitting.
class MenuList : public platform::Container
{
public:
    static constexpr double kModeDim = 0.6;

    MenuList();
    ~MenuList() override;

    void show();
    void hide();
    // The part "btns" of the box's skin, whose children are the entries.
    const std::shared_ptr<platform::Container>& btns() const { return m_btns; }

    // Set by the top bar, a link up; receives the view-mode choices.
    std::weak_ptr<TopBar> topBar;
    // Runs each time the menu hides.
    platform::Callback<void()> callBackHide;

protected:
    void init() override;

private:
    void onAdded(platform::Event& e);
    void onStageUp(platform::Event& e);
    // The entry under btns that holds the object, or none when it lies outside the entries.
    QString entryOf(const platform::EventDispatcher* target) const;
    void act(const QString& name);
    void dimMode(const QString& name);

    std::shared_ptr<phone::PhTipGroud> m_box;
    std::shared_ptr<platform::Container> m_btns;
};

} // namespace app
