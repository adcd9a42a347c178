#pragma once

#include "_public/_net/ShippedSkins.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"

#include <gtest/gtest.h>
#include <memory>

// The phone kit's message box and tip bar as the app draws them, for tests without a stage: the
// shipped skins while it lives, and a screen layer off the stage for the screens to join.
class KitLayer
{
public:
    // Under ASSERT_NO_FATAL_FAILURE.
    void load() { m_skins.load(); }
    // The skins searched and the layer as the app's screen layer; again after every reset of the app.
    void install() const
    {
        m_skins.use();
        phone::PhoneInfo::getInstance().setCurrentStage(m_layer);
    }

private:
    skintest::ShippedSkins m_skins;
    std::shared_ptr<platform::Container> m_layer = platform::make<platform::Container>();
};
