/*
 * Hands the skin to the component base; the buttons are left to subclasses.
 */
#include "phone/screen/NavigationScrBarBase.h"

namespace phone {

NavigationScrBarBase::NavigationScrBarBase(const QString& skinID) : ComponentsBase(skinID) {}

NavigationScrBarBase::~NavigationScrBarBase() = default;

} // namespace phone
