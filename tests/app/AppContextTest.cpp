/*
 * Dirties the app's process-wide state and checks that app::AppContext::reset() brings it back to
 * its starting values, and that app::BrisloomP does the same when it goes away. The fixture points
 * the documents and storage folders at temporary ones, loads a kit layer and resets the app on
 * both sides of a test, because the singletons would otherwise carry state from one test into the
 * next. useTheApp makes the changes that the first test later reads back as undone.
 */
#include "app/AppContext.h"

#include "app/BrisloomP.h"
#include "app/IAskUser.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/data/QxfFileData.h"
#include "app/view/PhoneAskUser.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/EditEvent.h"
#include "calendar/events/EventDispatch.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/FakeAskUser.h"
#include "support/KitLayer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class AppContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Folders::setDocumentsFolder(m_docs.path());
        platform::Folders::setStorageFolder(m_storage.path());
        // A fatal failure inside load() ends SetUp here, and gtest then skips the test body but
        // still runs TearDown.
        ASSERT_NO_FATAL_FAILURE(m_kit.load());
        resetApp();
        m_kit.install();
    }
    void TearDown() override
    {
        // The reset runs while the folders still point at the temporary ones, which are members
        // and so outlive TearDown.
        resetApp();
        platform::Folders::reset();
    }

    // What a run changes in the singletons and the counters.
    static void useTheApp(const std::shared_ptr<phone::PhTipBar>& bar)
    {
        app::GlobalSet::getInstance().defaultPath = QStringLiteral("Other/");
        app::NetPath::setBbsWeb(QStringLiteral("http://elsewhere.example:90/"));
        calendar::Global::getInstance().useJieqi = true;
        // Called for its effect on the counter alone; index() has to be 0 again after the reset.
        calendar::XmlObj::getIndex();
        app::QxfFileData::create();
        phone::PhAlert::show(QStringLiteral("问题"));
        phone::PhoneUI::setTipBar(bar);
        auto note = std::make_shared<calendar::XmlObj>();
        note->id = QStringLiteral("1");
        note->status = calendar::XmlObj::ADD;
        calendar::DataManage::getInstance().changeData(note);
    }

    TempFolder m_docs;
    TempFolder m_storage;
    platform::TraceCapture m_traces;
    KitLayer m_kit;
};

TEST_F(AppContextTest, AResetStartsEverySingletonAnew)
{
    // Read before useTheApp changes it, so the comparison needs no literal address.
    const QString bbsWeb = app::NetPath::bbsWeb();
    // The test holds the bar across the reset. PhoneUI does not keep a bar alive, so without this
    // reference tipBar() could be null simply because the bar had gone.
    const auto bar = platform::make<phone::PhTipBar>();
    useTheApp(bar);
    ASSERT_EQ(calendar::DataManage::getInstance().dataLen(), 1);

    app::AppContext::reset();

    EXPECT_EQ(app::GlobalSet::getInstance().defaultPath, QStringLiteral("QxFile/"));
    EXPECT_EQ(app::NetPath::bbsWeb(), bbsWeb);
    EXPECT_FALSE(calendar::Global::getInstance().useJieqi);
    EXPECT_EQ(calendar::XmlObj::index(), 0u);
    EXPECT_EQ(app::QxfFileData::createID(), 1u);
    EXPECT_EQ(phone::PhAlert::current(), nullptr);
    EXPECT_EQ(phone::PhoneUI::tipBar(), nullptr);
    EXPECT_EQ(calendar::DataManage::getInstance().dataLen(), 0);
    EXPECT_EQ(app::GlobalFile::getInstance().currentFile(), nullptr);
}

TEST_F(AppContextTest, TheTipBarIsKeptByWhoeverShowsIt)
{
    auto bar = platform::make<phone::PhTipBar>();
    phone::PhoneUI::setTipBar(bar);
    EXPECT_EQ(phone::PhoneUI::tipBar(), bar);
    bar.reset();
    EXPECT_EQ(phone::PhoneUI::tipBar(), nullptr);
}

TEST_F(AppContextTest, TheScreensAskUnlessAnotherWayWasPutInTheirPlaceUntilTheReset)
{
    EXPECT_TRUE(dynamic_cast<app::PhoneAskUser*>(&app::IAskUser::current()));
    FakeAskUser& fake = FakeAskUser::install();
    EXPECT_EQ(&app::IAskUser::current(), &fake);
    // The refused name makes the app itself raise a tip, which shows that it asks through
    // current() and reaches the fake.
    app::GlobalFile::getInstance().newFile(QStringLiteral("../outside"));
    EXPECT_EQ(fake.tips, QStringList{app::GlobalFile::BAD_NAME_TIP});

    app::AppContext::reset();
    EXPECT_TRUE(dynamic_cast<app::PhoneAskUser*>(&app::IAskUser::current()));
}

TEST_F(AppContextTest, TheDocumentClassMakesTheAppAndEndsItAsItGoes)
{
    auto document = platform::make<app::BrisloomP>();
    // The file layer saves every change from the start: it was made with the rest, unasked.
    EXPECT_TRUE(calendar::EventDispatch::getInstance().hasEventListener(calendar::EditEvent::CHANGE_DATA));
    app::GlobalSet::getInstance().defaultPath = QStringLiteral("Other/");

    // This is the smart pointer's reset, not AppContext's: letting go of the document has to end
    // the app by itself.
    document.reset();

    EXPECT_EQ(app::GlobalSet::getInstance().defaultPath, QStringLiteral("QxFile/"));
    EXPECT_FALSE(calendar::EventDispatch::getInstance().hasEventListener(calendar::EditEvent::CHANGE_DATA));
}

} // namespace
