/*
 * Arranges pub::Skin's static state for one test: the constructor sets the install folder and
 * registers two libraries that are still empty, load() fills those same two objects later, and the
 * destructor clears the registrations and resets the folder. A test that never calls load()
 * therefore runs with empty libraries.
 */
#pragma once

#include "_public/_net/FaceLibrary.h"
#include "_public/_net/SkinLibraries.h"
#include "_public/_net/Skin.h"
#include "platform/io/Folders.h"

#include <gtest/gtest.h>
#include <memory>

// The skin libraries the app ships, as the app arranges them, while it lives.
class ShippedSkins
{
public:
    ShippedSkins()
    {
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        // Registrations left by earlier code must go first, or they could mix with the two
        // libraries added below.
        pub::Skin::clearAll();
        pub::Skin::setFaceLibrary(m_main);
        pub::Skin::librarys().addLib(m_component);
    }
    ~ShippedSkins()
    {
        pub::Skin::clearAll();
        platform::Folders::reset();
    }
    ShippedSkins(const ShippedSkins&) = delete;
    ShippedSkins& operator=(const ShippedSkins&) = delete;

    // Call with ASSERT_NO_FATAL_FAILURE.
    void load()
    {
        using skintest::SkinLibraries;
        ASSERT_EQ(SkinLibraries::load(*m_main, SkinLibraries::mainPath), platform::Event::COMPLETE);
        ASSERT_EQ(SkinLibraries::load(*m_component, SkinLibraries::componentPath), platform::Event::COMPLETE);
    }

private:
    std::shared_ptr<pub::FaceLibrary> m_main = std::make_shared<pub::FaceLibrary>();
    std::shared_ptr<pub::FaceLibrary> m_component = std::make_shared<pub::FaceLibrary>();
};
