/*
 * Starts the whole app on a note folder whose remembered file is locked and checks the password
 * window: a wrong password leaves it up, the right one opens the file, and cancel leads to the
 * default file. A test first calls lockedByAnEarlierRun(), which saves the locked file and resets
 * the app, and then start(), which brings the app up on a headless stage. Both runs use the temp
 * folders set in the constructor, which is how the second finds the file of the first.
 */
#include "_public/_ui/ButtonId.h"
#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/NoteFileFixture.h"
#include "app/view/component/help/FirstView.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/PassWordSet.h"
#include "driver/AppStage.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/PhListGrid.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/testing/DisplayPath.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"
#include "support/TipTrace.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using app::GlobalFile;

namespace {

// The name newFile() gives the file made from 工作 below.
const QString Locked = QStringLiteral("工作.qxf");
// The wrong try in the first test, k9y, differs from this in its last character alone.
const QString Password = QStringLiteral("k9x");

// The whole app, as the driver starts it, on a note folder whose remembered file is locked.
class PasswordStartTest : public ::testing::Test
{
protected:
    PasswordStartTest()
    {
        // The folders are set before the app is first used, so both the earlier run and the start
        // read and write in them.
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        platform::Folders::setDocumentsFolder(m_docs.path());
        platform::Folders::setStorageFolder(m_storage.path());
    }
    ~PasswordStartTest() override
    {
        // Null when a test ended before start() made the stage.
        if (m_headless) {
            // A tip's slide holds the tip bar until it ends: it ends here, not in a later test.
            m_headless->advance(6000);
            m_headless->stage().removeChildren();
        }
        // The stage goes first, then the app's state, then the folder paths. The temp folders are
        // members, so they outlast this body.
        m_headless.reset();
        resetApp();
        platform::Folders::reset();
    }

    // An earlier run left the file with a note, locked, as the one to open next.
    static void lockedByAnEarlierRun()
    {
        resetApp();
        GlobalFile& file = GlobalFile::getInstance();
        file.cacheFile().readCache();
        file.newFile(QStringLiteral("工作"));
        NoteFileFixture::addNote(QStringLiteral("周五交报告"));
        // Set before the save, so that the file is locked on disk and not just in memory.
        file.setPassWord(Password);
        ASSERT_TRUE(file.saveFile());
        // Drops the open file and its password from memory, so the coming start has just the disk
        // to go by. The reference above must not be used after this.
        resetApp();
    }

    // The app as the driver starts it.
    void start()
    {
        m_headless = std::make_unique<platform::HeadlessStage>(driver::makeAppStage());
        ASSERT_EQ(m_headless->settle(), std::nullopt);
        m_headless->advance(1000);
        // Moving the time on can set off more work, so the stage has to settle a second time.
        ASSERT_EQ(m_headless->settle(), std::nullopt);
        m_headless->advance(1000);
        // The first-run intro lies over the password window; these tests are about the window.
        platform::Stage& stage = m_headless->stage();
        // Walks a copy of the list, because removeChild() changes the real one during the loop.
        for (const auto& child : std::vector(stage.children()))
            if (std::dynamic_pointer_cast<app::FirstView>(child))
                stage.removeChild(*child);
    }
    QString lastTip() const
    {
        // The captured traces hold the tips in order, so the last is the newest; with none yet the
        // result is an empty string.
        const QStringList tips = tipsIn(m_traces);
        return tips.isEmpty() ? QString() : tips.last();
    }

    std::shared_ptr<app::PassWordSet> windowOnTop() const
    {
        // The dialog can hold a window that is not the current page, so both are checked. Null
        // means that there is no window or that another screen is on top.
        const auto window = app::OpenDialog::getInstance().pwWin();
        const bool onTop = window && phone::ScreenManage::getInstance().currentPage().get() ==
                                         static_cast<phone::IScreen*>(window.get());
        return onTop ? window : nullptr;
    }
    void tapOn(const platform::DisplayObject& object)
    {
        // No time passes here; a caller that waits for an effect advances the stage itself.
        const QPointF centre = object.getBounds(nullptr).center();
        m_headless->tap(centre.x(), centre.y());
    }
    // Typed as the user types it into the window's field, then "确定".
    void enter(const app::PassWordSet& window, const QString& typed)
    {
        const auto field = std::dynamic_pointer_cast<platform::TextField>(
            window.form()->setToItem(0)->getChildByName("contentTxt"));
        ASSERT_TRUE(field);
        // Emptied first, so that text left from an earlier try, such as k9y, cannot run together
        // with the new one.
        field->setText({});
        // The tap puts the focus on the field, which is where the typed text then goes.
        tapOn(*field);
        m_headless->typeText(typed);
        tapOn(*platform::DisplayPath::find(window, "btn/btn0"));
        m_headless->advance(100);
    }

    std::unique_ptr<platform::HeadlessStage> m_headless;
    platform::TraceCapture m_traces;

private:
    TempFolder m_docs;
    TempFolder m_storage;
};

TEST_F(PasswordStartTest, ALockedFileAtStartShowsThePasswordWindowAndOnlyTheRightPasswordOpensIt)
{
    ASSERT_NO_FATAL_FAILURE(lockedByAnEarlierRun());
    ASSERT_NO_FATAL_FAILURE(start());

    const auto window = windowOnTop();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title(), QStringLiteral("请输入密码"));
    // The locked file does not count as open while the window waits for the password.
    EXPECT_EQ(GlobalFile::getInstance().currentFile(), nullptr);
    ASSERT_TRUE(m_headless->screenshot(QStringLiteral("password-enter.png")));

    ASSERT_NO_FATAL_FAILURE(enter(*window, QStringLiteral("k9y")));
    EXPECT_EQ(lastTip(), QStringLiteral("密码错误!"));
    // The very same window is still up, not a second one opened after the error.
    EXPECT_EQ(windowOnTop(), window);
    EXPECT_EQ(GlobalFile::getInstance().currentFile(), nullptr);

    ASSERT_NO_FATAL_FAILURE(enter(*window, Password));
    EXPECT_EQ(windowOnTop(), nullptr);
    ASSERT_TRUE(GlobalFile::getInstance().currentFile());
    EXPECT_EQ(GlobalFile::getInstance().currentFile()->name(), Locked);
    // The note from the earlier run is in the model, so the content was loaded and not just the
    // name set.
    EXPECT_EQ(NoteFileFixture::modelTitles(), QStringList{QStringLiteral("周五交报告")});
}

TEST_F(PasswordStartTest, CancelAtStartLeavesTheDefaultFileOpen)
{
    ASSERT_NO_FATAL_FAILURE(lockedByAnEarlierRun());
    ASSERT_NO_FATAL_FAILURE(start());
    const auto window = windowOnTop();
    ASSERT_TRUE(window);

    tapOn(*platform::DisplayPath::find(*window, "btn/btn1"));
    // Cancel makes the app open another file, which needs time and a settled stage before the
    // checks.
    m_headless->advance(1000);
    ASSERT_EQ(m_headless->settle(), std::nullopt);
    EXPECT_EQ(windowOnTop(), nullptr);
    ASSERT_TRUE(GlobalFile::getInstance().currentFile());
    EXPECT_EQ(GlobalFile::getInstance().currentFile()->name(), QStringLiteral("新建日程.qxf"));
    // The default file has no notes, and the locked file's note has not reached the model.
    EXPECT_EQ(NoteFileFixture::modelTitles(), QStringList());
}

} // namespace
