#include "app/ApplicationFacade.h"
#include "app/BrisloomP.h"
#include "app/data/NoteFileFixture.h"
#include "app/model/LoadSkinProxy.h"
#include "e2e/NoteFileStartFixture.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "support/HeadlessStageFixture.h"

#include <QDir>
#include <QFile>

namespace {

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

// The box and the tip bar the app shows, found as a user finds them: on the stage's image and by
// their texts in the tree.
TEST_F(NoteFileStartTest, ADamagedNoteFileAtStartShowsItsAlertUntilItsButtonIsTapped)
{
    start();
    newProcess();
    docs.write(QStringLiteral("QxFile/新建日程.qxf"), QByteArray("plain words, not a notebook"));
    stage().addChild(platform::make<app::BrisloomP>());
    const QString text = QStringLiteral("新建日程.qxf") + app::QxfFileData::DAMAGED_TIP;
    ASSERT_TRUE(waitFor([&] { return headless().dumpTree().contains(text); }, 10000))
        << headless().dumpTree().toStdString();
    const auto alert = phone::PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    EXPECT_EQ(alert->stage(), &stage());
    EXPECT_TRUE(headless().dumpTree().contains(QStringLiteral("确定")));
    advance(100);
    EXPECT_TRUE(headless().screenshot(QStringLiteral("e2e-damaged-file.png")));

    const QRectF button = alert->btn->getChildByName(QStringLiteral("btn0"))->getBounds(&stage());
    EXPECT_TRUE(QRectF(0, 0, 480, 800).contains(button));
    tap(button.center().x(), button.center().y());
    EXPECT_FALSE(alert->isShown());
    EXPECT_FALSE(headless().dumpTree().contains(text));
}

// The tip bar is up before the start opens the file, so the user learns why another file opened.
TEST_F(NoteFileStartTest, ARememberedFileThatIsGoneIsToldOnTheTipBar)
{
    start();
    newProcess();
    ASSERT_TRUE(QFile::remove(docs.filePath(QStringLiteral("QxFile/新建日程.qxf"))));
    start();
    EXPECT_EQ(currentName(), QStringLiteral("新建日程.qxf"));
    const auto bar = phone::PhoneUI::tipBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->tip(), app::GlobalFile::MISSING_TIP);
    // Its time ends, and the bar's slide with it.
    advance(6000);
    EXPECT_EQ(bar->tip(), QString());
}

TEST_F(NoteFileStartTest, AFailedSaveShowsTheTipBarForItsTime)
{
    start();
    // The first run's intro would cover the home screen in the screenshot.
    leaveIntro();
    // A folder where the file should be: no write can replace it.
    ASSERT_TRUE(QFile::remove(docs.filePath(QStringLiteral("QxFile/新建日程.qxf"))));
    ASSERT_TRUE(QDir().mkpath(docs.filePath(QStringLiteral("QxFile/新建日程.qxf"))));
    const auto bar = phone::PhoneUI::tipBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->stage(), &stage());
    EXPECT_FALSE(bar->visible());

    NoteFileFixture::addNote(QStringLiteral("买菜"));
    advance(600);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->y(), 0);
    EXPECT_TRUE(headless().dumpTree().contains(app::GlobalFile::SAVE_FAILED_TIP));
    EXPECT_GT(stage().getChildIndex(*bar), stage().getChildIndex(*phone::PhoneInfo::getInstance().currentStage()))
        << "above the screens";
    EXPECT_TRUE(headless().screenshot(QStringLiteral("e2e-save-failed.png")));
    advance(5000);
    EXPECT_FALSE(bar->visible());
}

} // namespace
