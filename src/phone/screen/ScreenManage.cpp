/*
 * Keeps the stack of screens and works out, for each push or step back, which of them hide, leave
 * or show again. Bar buttons and the back key end in backRemove() or toHome(), which ask the top
 * screen to leave, take off those beneath it and renew what is then on top. Entries are weak, so
 * pushes and removals prune dead ones before they count. Screens run their own code in the middle
 * of a step and may change the stack, so it is searched again by identity instead of trusting an
 * earlier position.
 */
#include "phone/screen/ScreenManage.h"

#include "phone/interfaces/IScreen.h"
#include "phone/screen/NavigationScrBarBase.h"
#include "platform/core/Trace.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace phone {

using platform::Event;
using platform::KeyboardEvent;

namespace {

// Joins one lambda per Step alternative into a single visitor for std::visit.
template <class... Cases> struct Overloaded : Cases...
{
    using Cases::operator()...;
};

} // namespace

ScreenManage& ScreenManage::getInstance()
{
    static ScreenManage instance;
    return instance;
}

void ScreenManage::resetForTests()
{
    // The one instance is emptied in place, because screens keep a reference to it.
    ScreenManage& history = getInstance();
    history._cacheList.clear();
    history._barFace.reset();
    history._currentStage.reset();
    history.homeHideBar = true;
    history.effectFrame = {};
    history.freeze.reset();
}

void ScreenManage::setBarFace(const std::shared_ptr<NavigationScrBarBase>& value)
{
    _barFace = value;
    if (!value)
        return;
    // Works only after _barFace is set, since setBarVisible() looks the bar up there.
    setBarVisible(false);
    if (const auto back = value->backBtn())
        back->addEventListener(Event::CLICK, this, &ScreenManage::onBarBack);
    if (const auto home = value->homeBtn())
        home->addEventListener(Event::CLICK, this, &ScreenManage::onBarHome);
    // A bar not yet on a stage has no key source, so onBarStage() finishes the wiring when it
    // arrives.
    if (platform::Stage* const stage = value->stage())
        stage->addEventListener(KeyboardEvent::KEY_UP, this, &ScreenManage::onKeyUp);
    else
        value->addEventListener(Event::ADDED_TO_STAGE, this, &ScreenManage::onBarStage);
}

void ScreenManage::setKeyEnabled(bool value)
{
    platform::Stage* const stage = keyStage();
    if (!stage) {
        platform::trace(QStringLiteral("键盘事件设置失败"));
        return;
    }
    if (value)
        stage->addEventListener(KeyboardEvent::KEY_UP, this, &ScreenManage::onKeyUp);
    else
        stage->removeEventListener(KeyboardEvent::KEY_UP, this, &ScreenManage::onKeyUp);
}

void ScreenManage::pushCache(const std::shared_ptr<IScreen>& screen, bool isHome)
{
    prune();
    if (_cacheList.empty() && !isHome)
        return;
    // An ordinary screen clears the run of forced-out screens on top before it lands; a forced-out
    // one stacks over them.
    if (const auto current = currentPage(); current && current->forceOut() && !screen->forceOut())
        backRemove(Step(Step::ForcedOut{}));
    // Taken out before the current page is looked up; otherwise a screen pushed while on top would
    // be told to hide itself.
    erase(*screen);
    if (!screen->holdPage()) {
        if (const auto current = currentPage())
            current->hideActive();
    }
    _cacheList.push_back(screen);
    setBarVisible(!isHome);
    dispatchEvent(Event(Event::CHANGE));
}

void ScreenManage::backRemove(Step step)
{
    prune();
    if (frozen()) {
        dispatchEvent(Event(GO_BACK));
        return;
    }
    const int count = stepCount(step);
    // The last screen stays whatever the step says, and a step that comes to 0 does nothing.
    if (count < 1 || _cacheList.size() < 2)
        return;
    // Held: what the screen's own removal runs may push another screen, or drop this one.
    const std::shared_ptr<IScreen> current = currentPage();
    if (!current->removeActive())
        return;
    // The current screen is one of the count. With four screens and a step of 2, it and the one
    // beneath it go, and two remain.
    takeOffBeneath(*current, count - 1);
    takeOff(*current);
}

void ScreenManage::toHome()
{
    prune();
    if (frozen()) {
        dispatchEvent(Event(GO_HOME));
        return;
    }
    if (_cacheList.size() < 2)
        return;
    const std::shared_ptr<IScreen> current = currentPage();
    // All but the current and the bottom screen. These go before the current one is asked, so if
    // it refuses, it stays directly above home.
    takeOffBeneath(*current, int(_cacheList.size()) - 2);
    if (!current->removeActive())
        return;
    takeOff(*current);
}

bool ScreenManage::removeCache(IScreen& screen)
{
    prune();
    const int at = indexOf(screen);
    if (at < 0)
        return false;
    // Only the top screen has something to reveal, so it takes the full step back with its
    // renewal. True means the screen was found, even if it refuses to go.
    if (at == int(_cacheList.size()) - 1) {
        backRemove();
        return true;
    }
    // The bottom screen, at 0, is left where it is.
    if (at > 0 && screen.removeActive(true)) {
        erase(screen);
        dispatchEvent(Event(Event::CHANGE));
    }
    return true;
}

std::shared_ptr<IScreen> ScreenManage::currentPage() const
{
    // An entry can expire after the last prune, so dead ones on top are passed over.
    for (auto entry = _cacheList.rbegin(); entry != _cacheList.rend(); ++entry) {
        if (auto screen = entry->lock())
            return screen;
    }
    return nullptr;
}

QStringList ScreenManage::titleList() const
{
    QStringList titles;
    for (const std::weak_ptr<IScreen>& entry : _cacheList) {
        if (const auto screen = entry.lock())
            titles.append(screen->caption());
    }
    return titles;
}

void ScreenManage::setHomeName(const QString& value)
{
    if (const auto bar = barFace())
        bar->setHomeName(value);
}

void ScreenManage::setBackName(const QString& value)
{
    if (const auto bar = barFace())
        bar->setBackName(value);
}

void ScreenManage::prune()
{
    std::erase_if(_cacheList, [](const std::weak_ptr<IScreen>& entry) { return entry.expired(); });
}

bool ScreenManage::frozen() const
{
    // With no freeze set and no live screen both sides are null, which also counts as frozen: back
    // and home then only report.
    return freeze.lock() == currentPage();
}

int ScreenManage::indexOf(const IScreen& screen) const
{
    for (int i = 0; i < int(_cacheList.size()); ++i) {
        if (_cacheList[i].lock().get() == &screen)
            return i;
    }
    return -1;
}

int ScreenManage::stepCount(const Step& step) const
{
    const int size = int(_cacheList.size());
    return std::visit(Overloaded{
                          [](std::monostate) { return 1; },
                          [size](double count) {
                              const double whole = std::trunc(count);
                              // Fractions are cut off and large counts capped before the
                              // conversion to int: with four screens 2.9 gives 2 and 99 gives 4.
                              // Anything below 1, and NaN, gives 0.
                              return whole >= 1 ? int(std::min(whole, double(size))) : 0;
                          },
                          [this, size](const IScreen* screen) {
                              const int at = indexOf(*screen);
                              // Counts the screens above the target, which ends up on top: for
                              // index 1 of five that is 3. A target already on top or not in the
                              // history gives 0.
                              return at < 0 ? 0 : size - 1 - at;
                          },
                          [this, size](Step::ForcedOut) {
                              int count = 0;
                              // Stops at the first screen that is not forced out and leaves index
                              // 0 uncounted.
                              for (int i = size - 1; i > 0; --i) {
                                  const auto screen = _cacheList[i].lock();
                                  if (!screen || !screen->forceOut())
                                      break;
                                  ++count;
                              }
                              return count;
                          },
                      },
                      step.m_value);
}

void ScreenManage::takeOffBeneath(const IScreen& current, int count)
{
    // Collected first and held, because removeActive() can change the list or let go of the last
    // owner. If the current screen has already left the list, indexOf() gives -1 and nothing is
    // collected.
    std::vector<std::shared_ptr<IScreen>> beneath;
    for (int i = indexOf(current) - 1; i > 0 && int(beneath.size()) < count; --i) {
        if (auto screen = _cacheList[i].lock())
            beneath.push_back(std::move(screen));
    }
    for (const std::shared_ptr<IScreen>& screen : beneath) {
        // The answer is ignored: a screen beneath cannot refuse and leaves the history either way.
        screen->removeActive(true);
        erase(*screen);
    }
}

void ScreenManage::takeOff(const IScreen& current)
{
    erase(current);
    // Set before the renewal, so what the returning screen does to the bar comes last.
    setBarVisible(_cacheList.size() >= 2);
    if (const auto top = currentPage())
        top->renewActive();
    dispatchEvent(Event(Event::CHANGE));
}

void ScreenManage::erase(const IScreen& screen)
{
    std::erase_if(_cacheList, [&screen](const std::weak_ptr<IScreen>& entry) {
        const auto held = entry.lock();
        return !held || held.get() == &screen;
    });
}

void ScreenManage::setBarVisible(bool value)
{
    if (!homeHideBar)
        return;
    if (const auto bar = barFace())
        bar->setVisible(value);
}

platform::Stage* ScreenManage::keyStage() const
{
    if (const auto bar = barFace(); bar && bar->stage())
        return bar->stage();
    // IScreen is no display object itself, so the stage is reached by a cast that gives null for
    // other kinds of screen.
    const auto screen = std::dynamic_pointer_cast<platform::DisplayObject>(currentPage());
    return screen ? screen->stage() : nullptr;
}

void ScreenManage::onBarBack(Event&)
{
    backRemove();
}

void ScreenManage::onBarHome(Event&)
{
    toHome();
}

void ScreenManage::onBarStage(Event&)
{
    const auto bar = barFace();
    if (!bar || !bar->stage())
        return;
    // Removed after the first arrival on a stage, so later arrivals do not come here again.
    bar->removeEventListener(Event::ADDED_TO_STAGE, this, &ScreenManage::onBarStage);
    bar->stage()->addEventListener(KeyboardEvent::KEY_UP, this, &ScreenManage::onKeyUp);
}

void ScreenManage::onKeyUp(KeyboardEvent& e)
{
    if (e.keyCode() == platform::Keyboard::BACK)
        backRemove();
}

} // namespace phone
