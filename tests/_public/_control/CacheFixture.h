#pragma once

#include "_public/_control/Cache.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// The local store in a private storage folder of the test's own, read afresh before and after.
class CacheFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Folders::setStorageFolder(storage.path());
        resetApp();
    }
    void TearDown() override
    {
        platform::Folders::setStorageFolder({});
        resetApp();
    }

    TempFolder storage;
};
