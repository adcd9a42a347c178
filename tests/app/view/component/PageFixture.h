#pragma once

#include "_public/_net/ShippedSkins.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/screen/ScreenFixture.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"
#include "support/TipTrace.h"
#include "support/fake_server/AccountServer.h"

#include <memory>
#include <string>
#include <vector>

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

// The app's server bases, all on the account server's loopback port.
inline app::NetPath::Bases loopbackBases(const AccountServer& account)
{
    app::NetPath::Bases bases;
    bases.fileURL = account.fileURL();
    bases.bbsUI = account.bbsUI();
    bases.netURL = account.netURL();
    bases.bbsWeb = account.bbsWeb();
    bases.UPURL = account.updateURL();
    bases.UPURL_B = account.updateURL();
    return bases;
}

// The makers' servers on one loopback port, the app's server bases pointed at them.
struct LoopbackServers
{
    LoopbackServers() { app::NetPath::setBuiltIn(loopbackBases(account)); }

    FakeServer server;
    AccountServer account{server};
};

// A screen the app lays itself out for, and the scale it takes there.
struct ScreenSize
{
    int width;
    int height;
    double scale;

    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The skins' own width and a wide phone's.
inline const std::vector<ScreenSize> kBothScreens = {{480, 800, 1}, {1080, 1920, 2.25}};

// The app's pages on the shipped skins, over a home page that stays at the bottom of the history.
class PageFixture : protected PageFolders, public ScreenFixture
{
protected:
    // The stage, the screen size and the app's scale set for the screen, the home page filling it;
    // what is made from here on lays itself out for it.
    void useScreen(const ScreenSize& screen)
    {
        stage().setSize(screen.width, screen.height);
        phone::PhoneInfo::getInstance().scrWidth = unsigned(screen.width);
        phone::PhoneInfo::getInstance().scrHeight = unsigned(screen.height);
        app::GlobalSet::getInstance().setScale(unsigned(screen.width));
        fill(*home, screen.width, screen.height, 0xF7F5F0);
    }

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
    // The part of that name in the first child of the page that holds one: a part of its skin.
    template <class T = platform::DisplayObject>
    static std::shared_ptr<T> partOf(const platform::Container& page, const QString& name)
    {
        for (const auto& child : page.children()) {
            const auto container = std::dynamic_pointer_cast<platform::Container>(child);
            if (const auto part = container ? container->getChildByName(name) : nullptr)
                return std::dynamic_pointer_cast<T>(part);
        }
        return nullptr;
    }
    void tapOn(const platform::DisplayObject& part)
    {
        const QPointF centre = part.getBounds(&stage()).center();
        tap(centre.x(), centre.y());
    }
    // The tips shown since the test began.
    QStringList tips() const { return tipsIn(traces); }

    std::shared_ptr<phone::ScreenCanvas> home;
    platform::TraceCapture traces;

private:
    skintest::ShippedSkins m_skins;
};
