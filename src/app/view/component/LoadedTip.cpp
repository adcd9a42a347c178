#include "app/view/component/LoadedTip.h"

namespace app {

LoadedTip::LoadedTip() = default;

LoadedTip::~LoadedTip() = default;

void LoadedTip::show()
{
    setVisible(true);
}

void LoadedTip::hide()
{
    setVisible(false);
}

} // namespace app
