#pragma once

#include "app/data/GlobalFile.h"
#include "app/view/component/StageComponent.h"

#include <memory>

// The first child of the running app's home screen of this type: the bars the start laid on it.
template <class T> std::shared_ptr<T> homePart()
{
    const auto home = app::GlobalFile::getInstance().homePage();
    for (const auto& child : home ? home->children() : decltype(home->children()){})
        if (auto part = std::dynamic_pointer_cast<T>(child))
            return part;
    return nullptr;
}
