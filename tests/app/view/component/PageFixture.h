#pragma once

#include "_public/_net/ShippedSkins.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/screen/ScreenFixture.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/TempFolder.h"
#include "support/TipTrace.h"

#include <memory>

// A documents folder and private storage of the test's own, set before the app is made.
struct PageFolders
{
    PageFolders()
    {
        platform::Folders::setDocumentsFolder(docs.path());
        platform::Folders::setStorageFolder(storage.path());
    }
    ~PageFolders() { platform::Folders::reset(); }

    TempFolder docs;
    TempFolder storage;
};

// The app's pages on the shipped skins, over a home page that stays at the bottom of the history.
class PageFixture : protected PageFolders, public ScreenFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_skins.load());
        home = platform::make<phone::ScreenCanvas>(QString(), nullptr, true);
        fill(*home, stage().stageWidth(), stage().stageHeight(), 0xF7F5F0);
        home->addToStage();
        advance(500);
    }

    // The history's top screen is this one.
    bool onTop(const phone::ScreenCanvas& screen) const
    {
        return history().currentPage().get() == static_cast<const phone::IScreen*>(&screen);
    }
    // The tips shown since the test began.
    QStringList tips() const { return tipsIn(traces); }

    std::shared_ptr<phone::ScreenCanvas> home;
    platform::TraceCapture traces;

private:
    skintest::ShippedSkins m_skins;
};
