#pragma once

#include "_public/_net/SkinLibraries.h"

#include <gtest/gtest.h>

namespace skintest {

// The skin libraries of the app folder, searched as the app searches them, while it lives.
class ShippedSkins
{
public:
    ShippedSkins()
    {
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        use();
    }
    ~ShippedSkins()
    {
        pub::Skin::clearAll();
        platform::Folders::reset();
    }
    ShippedSkins(const ShippedSkins&) = delete;
    ShippedSkins& operator=(const ShippedSkins&) = delete;

    // Under ASSERT_NO_FATAL_FAILURE.
    void load()
    {
        ASSERT_EQ(SkinLibraries::load(*m_main, SkinLibraries::mainPath), platform::Event::COMPLETE)
            << m_main->errorText().toStdString();
        ASSERT_EQ(SkinLibraries::load(*m_component, SkinLibraries::componentPath), platform::Event::COMPLETE)
            << m_component->errorText().toStdString();
    }

    // Searched again, after a reset of the app has dropped them.
    void use() const
    {
        pub::Skin::clearAll();
        pub::Skin::setFaceLibrary(m_main);
        pub::Skin::librarys().addLib(m_component);
    }

    // The main library, the search's first, and the component library behind it.
    const std::shared_ptr<pub::FaceLibrary>& main() const { return m_main; }
    const std::shared_ptr<pub::FaceLibrary>& component() const { return m_component; }

private:
    std::shared_ptr<pub::FaceLibrary> m_main = std::make_shared<pub::FaceLibrary>();
    std::shared_ptr<pub::FaceLibrary> m_component = std::make_shared<pub::FaceLibrary>();
};

} // namespace skintest
