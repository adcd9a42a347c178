#include "app/view/BottomMediator.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/BottomBar.h"
#include "calendar/config/Global.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Make.h"

namespace app {

namespace {

// The bar's lower edge tucks under the drawer's strip.
constexpr double kOverlap = 5;

} // namespace

BottomMediator::BottomMediator(const std::shared_ptr<StageComponent>& homeScreen)
    : Mediator(NAME, std::weak_ptr<platform::Container>(homeScreen))
{
    bottom = platform::make<BottomBar>();
    // The home screen keeps its drawer above the new bar.
    homeScreen->addChild(bottom);
    bottom->setX(0);
    bottom->setY(double(phone::PhoneInfo::getInstance().scrHeight) - GlobalSet::getInstance().bottomHei
                 - calendar::Global::getInstance().dateBtnHei
                 + GlobalSet::getInstance().renewNum(kOverlap));
}

BottomMediator::~BottomMediator() = default;

std::shared_ptr<platform::Container> BottomMediator::stage() const
{
    return std::any_cast<const std::weak_ptr<platform::Container>&>(viewComponent()).lock();
}

} // namespace app
