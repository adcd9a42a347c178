#pragma once

#include "platform/core/EventDispatcher.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace app {
class AppContext;
}
namespace platform {
class KeyboardEvent;
class Stage;
} // namespace platform

namespace phone {

class IEffect;
class IScreen;
class NavigationScrBarBase;

// The one screen history: the home screen at the bottom, the current screen on top. Screens push
// themselves when they show; back and home navigation take them off and tell each one whether to hide
// or to go, and the one that comes back on top to show again. Windows announce themselves here too
// (PhWinEvent). Sends "change" after every push and every step back.
//
// The history holds its screens weakly: the screen layer owns them, and one that is gone has left the
// history. The bottom screen is never taken off.
class ScreenManage : public platform::EventDispatcher
{
public:
    static inline const QString GO_BACK = QStringLiteral("goBack");
    static inline const QString GO_HOME = QStringLiteral("goHome");

    // How far a step back goes: one screen (none), a number of screens, or until a screen is on top.
    class Step
    {
    public:
        Step() = default;
        Step(double count) : m_value(count) {}
        Step(const IScreen& screen) : m_value(&screen) {}

    private:
        friend class ScreenManage;
        // The forced-out screens on top.
        struct ForcedOut
        {
        };
        Step(ForcedOut marker) : m_value(marker) {}

        std::variant<std::monostate, double, const IScreen*, ForcedOut> m_value;
    };

    static ScreenManage& getInstance();

    std::shared_ptr<NavigationScrBarBase> barFace() const { return _barFace.lock(); }
    // Hides the bar, wires its back and home buttons, and takes the back key once the bar is on the
    // stage.
    void setBarFace(const std::shared_ptr<NavigationScrBarBase>& value);
    // The back key on the stage of the bar, else of the current screen, steps back.
    void setKeyEnabled(bool value);

    // An empty history takes only a home push. A screen already here moves to the top; the screen
    // beneath it hides unless it holds the page.
    void pushCache(const std::shared_ptr<IScreen>& screen, bool isHome = false);
    // The current screen is asked first and may refuse; the ones beneath go at once.
    void backRemove(Step step = {});
    void toHome();
    // Takes a screen out where it stands, hidden or removed at once as its back-hide says, and leaves
    // the top alone; the current screen goes by one step back. False when it is not in the history.
    bool removeCache(IScreen& screen);

    std::shared_ptr<IScreen> currentPage() const;
    const std::vector<std::weak_ptr<IScreen>>& cacheList() const { return _cacheList; }
    // Captions from the bottom up.
    QStringList titleList() const;
    void setHomeName(const QString& value);
    void setBackName(const QString& value);

    bool homeHideBar = true;
    // When set, every screen made afterwards plays its own effect of this maker.
    std::function<std::shared_ptr<IEffect>()> effectFrame;
    // While it is the current screen, back and home only report GO_BACK and GO_HOME.
    std::weak_ptr<IScreen> freeze;

private:
    friend class app::AppContext;
    ScreenManage() = default;

    void prune();
    bool frozen() const;
    int indexOf(const IScreen& screen) const;
    int stepCount(const Step& step) const;
    // The screens beneath the current one, nearest first, never the bottom one.
    void takeOffBeneath(const IScreen& current, int count);
    // The end of a step back: the current screen leaves, the one beneath it comes back.
    void takeOff(const IScreen& current);
    void erase(const IScreen& screen);
    void setBarVisible(bool value);
    platform::Stage* keyStage() const;

    void onBarBack(platform::Event& e);
    void onBarHome(platform::Event& e);
    void onBarStage(platform::Event& e);
    void onKeyUp(platform::KeyboardEvent& e);

    std::vector<std::weak_ptr<IScreen>> _cacheList;
    std::weak_ptr<NavigationScrBarBase> _barFace;
};

} // namespace phone
