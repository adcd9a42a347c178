#pragma once

#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "_public/_net/SkinLibraries.h"
#include "ui/skin/VlConfig.h"

#include <gtest/gtest.h>

namespace skintest {

// A style configuration of the test's own in place of the app's store, which must stay empty as
// every component reads it; skin libraries with the symbols its parts name.
class ThemedSkinFixture : public ::testing::Test
{
protected:
    // Symbols whose one rectangle's width tells them apart.
    static inline const QByteArray symbols = R"(
<symbol name="UpBg" kind="container"><shape><rect width="60" height="20" fill="#FFFFFF"/></shape></symbol>
<symbol name="OverBg" kind="container"><shape><rect width="61" height="20" fill="#FFFFFF"/></shape></symbol>
<symbol name="DownBg" kind="container"><shape><rect width="62" height="20" fill="#FFFFFF"/></shape></symbol>
<symbol name="DisabledBg" kind="container"><shape><rect width="63" height="20" fill="#FFFFFF"/></shape></symbol>
<symbol name="LabelBg" kind="container"><shape><rect width="120" height="40" fill="#F7F5F0"/></shape></symbol>)";

    class Config : public ui::VlConfig
    {
    };

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(files.install(symbols));
        pub::Skin::librarys().setSheet(&config);
    }
    void TearDown() override { pub::Skin::librarys().setSheet(nullptr); }

    Config config;
    SkinLibraries files;
};

} // namespace skintest
