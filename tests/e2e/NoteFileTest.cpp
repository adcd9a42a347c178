#include "app/ApplicationFacade.h"
#include "app/BrisloomP.h"
#include "app/data/NoteFileFixture.h"
#include "app/model/LoadSkinProxy.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Make.h"
#include "support/HeadlessStageFixture.h"

namespace {

const QString AssetsDir = QStringLiteral(BRISLOOM_ASSETS_DIR);

// The whole app started on a headless stage, with its documents and storage in temp folders.
class NoteFileStartTest : public HeadlessStageFixture
{
protected:
    NoteFileStartTest()
    {
        platform::Folders::setInstallFolder(AssetsDir);
        platform::Folders::setDocumentsFolder(docs.path());
        platform::Folders::setStorageFolder(storage.path());
        newProcess();
    }
    ~NoteFileStartTest() override
    {
        newProcess();
        platform::Folders::reset();
    }

    // A new process: the document class goes, and the rest of the app with it.
    void newProcess()
    {
        stage().removeChildren();
        resetApp();
    }

    // The start, up to the note file it opened.
    void start()
    {
        stage().addChild(platform::make<app::BrisloomP>());
        ASSERT_TRUE(waitFor(
            [] {
                const auto proxy = std::dynamic_pointer_cast<app::LoadSkinProxy>(
                    app::ApplicationFacade::getInstance().retrieveProxy(app::LoadSkinProxy::NAME));
                return proxy && proxy->state() == app::LoadSkinProxy::State::Done &&
                       !app::GlobalFile::getInstance().isOpening() &&
                       app::GlobalFile::getInstance().currentFile();
            },
            10000));
    }

    static QString currentName() { return app::GlobalFile::getInstance().currentFile()->name(); }

    TempFolder docs;
    TempFolder storage;
};

TEST_F(NoteFileStartTest, TheFirstStartMakesANoteFileAndTheNextStartReopensIt)
{
    start();
    EXPECT_EQ(currentName(), QStringLiteral("新建日程.qxf"));
    EXPECT_TRUE(QFileInfo::exists(docs.filePath(QStringLiteral("QxFile/新建日程.qxf"))));
    EXPECT_EQ(phone::PhoneInfo::getInstance().scrWidth, 480u);
    EXPECT_EQ(phone::PhoneInfo::getInstance().scrHeight, 800u);
    EXPECT_DOUBLE_EQ(app::GlobalSet::getInstance().sizeScale, 1);
    // The version text the update check compares, from the app descriptor.
    EXPECT_EQ(app::GlobalFile::getInstance().version, QStringLiteral("v1.0"));
    stage().setSize(720, 1280);
    EXPECT_EQ(phone::PhoneInfo::getInstance().scrWidth, 720u);
    EXPECT_EQ(phone::PhoneInfo::getInstance().scrHeight, 1280u);
    // The factor is worked out once.
    EXPECT_DOUBLE_EQ(app::GlobalSet::getInstance().sizeScale, 1);
    NoteFileFixture::addNote(QStringLiteral("typed at the first start"));

    newProcess();
    start();
    EXPECT_EQ(currentName(), QStringLiteral("新建日程.qxf"));
    EXPECT_EQ(NoteFileFixture::modelTitles(), QStringList({"typed at the first start"}));
}

} // namespace
