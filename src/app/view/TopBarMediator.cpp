/*
 * Builds the top bar, hangs it on the home screen and keeps only a weak link back to that screen.
 */
#include "app/view/TopBarMediator.h"

#include "app/view/component/StageComponent.h"
#include "app/view/component/control/TopBar.h"
#include "platform/core/Make.h"

namespace app {

TopBarMediator::TopBarMediator(const std::shared_ptr<StageComponent>& homeScreen)
    : Mediator(NAME, std::weak_ptr<platform::Container>(homeScreen))
{
    m_topBar = platform::make<TopBar>();
    // The home screen keeps its drawer above the new bar.
    homeScreen->addChild(m_topBar);
}

TopBarMediator::~TopBarMediator() = default;

std::shared_ptr<platform::Container> TopBarMediator::stage() const
{
    // The cast must name exactly the type the constructor stored, a weak pointer to Container;
    // naming StageComponent here would throw.
    return std::any_cast<const std::weak_ptr<platform::Container>&>(viewComponent()).lock();
}

QStringList TopBarMediator::listNotificationInterests() const
{
    return {INSTALL_BTN};
}

} // namespace app
