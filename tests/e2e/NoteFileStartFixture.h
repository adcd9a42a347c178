#pragma once

#include "app/ApplicationFacade.h"
#include "app/BrisloomP.h"
#include "app/data/GlobalFile.h"
#include "app/model/LoadSkinProxy.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/help/FirstView.h"
#include "e2e/HomePart.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QString>
#include <vector>

// The whole app started on a headless stage, with its documents and storage in temp folders.
class NoteFileStartTest : public HeadlessStageFixture
{
protected:
    NoteFileStartTest()
    {
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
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

    // The first-run intro taken off, for the tests of what lies under it.
    void leaveIntro()
    {
        for (const auto& child : std::vector(stage().children()))
            if (std::dynamic_pointer_cast<app::FirstView>(child))
                stage().removeChild(*child);
    }
    static QString currentName() { return app::GlobalFile::getInstance().currentFile()->name(); }

    TempFolder docs;
    TempFolder storage;
};
