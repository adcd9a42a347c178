#pragma once

#include "pc/ComponentsBase.h"

#include <QString>
#include <memory>

namespace phone {

// The base of a navigation bar that the screen history can drive: a back and a home button with
// their captions. The base has neither; a real bar overrides them.
class NavigationScrBarBase : public pc::ComponentsBase
{
public:
    explicit NavigationScrBarBase(const QString& skinID = {});
    ~NavigationScrBarBase() override;

    virtual std::shared_ptr<platform::DisplayObject> homeBtn() const { return {}; }
    virtual std::shared_ptr<platform::DisplayObject> backBtn() const { return {}; }
    virtual QString homeName() const { return {}; }
    virtual void setHomeName(const QString&) {}
    virtual QString backName() const { return {}; }
    virtual void setBackName(const QString&) {}
};

} // namespace phone
