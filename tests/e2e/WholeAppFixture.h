#pragma once

#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/view/BottomMediator.h"
#include "app/view/GridMediator.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/BottomBar.h"
#include "app/view/component/help/FirstView.h"
#include "driver/AppStage.h"
#include "e2e/HomePart.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/testing/HeadlessStage.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"

#include <QSize>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

// The whole app as the driver starts it, on a headless screen of a chosen size, with its documents and
// storage in temp folders, now at 2026-10-14 10:30; and the home screen's parts found as a user sees
// them.
class WholeAppFixture : public ::testing::Test
{
protected:
    WholeAppFixture()
    {
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        useFolders();
        platform::Clock::setWallTime(platform::Date(2026, 9, 14, 10, 30).time());
    }
    ~WholeAppFixture() override
    {
        drop();
        platform::Folders::reset();
    }
    // New, empty documents and storage: the next start is a first run on a new phone.
    void useFolders()
    {
        m_docs = std::make_unique<TempFolder>();
        m_storage = std::make_unique<TempFolder>();
        platform::Folders::setDocumentsFolder(m_docs->path());
        platform::Folders::setStorageFolder(m_storage->path());
    }
    // The app gone, as at the end of its process.
    void drop()
    {
        if (m_headless)
            m_headless->stage().removeChildren();
        m_headless.reset();
        resetApp();
    }
    // A new process.
    void start(QSize size)
    {
        drop();
        launch(size);
    }
    // The app started on what the app's singletons hold now.
    void launch(QSize size)
    {
        m_headless = std::make_unique<platform::HeadlessStage>(driver::makeAppStage(), size);
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(m_headless->settle(), std::nullopt);
            m_headless->advance(1000);
        }
    }
    platform::Stage& stage() { return m_headless->stage(); }

    void tapCentre(const platform::DisplayObject& target)
    {
        const QPointF centre = target.getBounds(nullptr).center();
        m_headless->tap(centre.x(), centre.y());
        m_headless->advance(1000);
    }
    void swipe(QPointF from, QPointF to)
    {
        m_headless->swipe(from, to, 300);
        m_headless->advance(1000);
    }

    // The first object of this name anywhere under the parent.
    static std::shared_ptr<platform::DisplayObject> find(const platform::DisplayObject& parent,
                                                         const QString& name)
    {
        const auto* container = dynamic_cast<const platform::Container*>(&parent);
        for (const auto& child : container ? container->children() : decltype(container->children()){}) {
            if (child->name() == name)
                return child;
            if (auto found = find(*child, name))
                return found;
        }
        return nullptr;
    }
    static std::shared_ptr<app::GridMediator> grid()
    {
        return std::dynamic_pointer_cast<app::GridMediator>(
            app::ApplicationFacade::getInstance().retrieveMediator(app::GridMediator::NAME));
    }
    static std::shared_ptr<app::BottomBar> bottom()
    {
        const auto mediator = std::dynamic_pointer_cast<app::BottomMediator>(
            app::ApplicationFacade::getInstance().retrieveMediator(app::BottomMediator::NAME));
        return mediator ? mediator->bottom : nullptr;
    }
    // The first-run intro, while it is on the stage.
    std::shared_ptr<app::FirstView> intro()
    {
        for (const auto& child : stage().children())
            if (auto view = std::dynamic_pointer_cast<app::FirstView>(child))
                return view;
        return nullptr;
    }

    const TempFolder& documents() const { return *m_docs; }

    std::unique_ptr<platform::HeadlessStage> m_headless;

private:
    std::unique_ptr<TempFolder> m_docs;
    std::unique_ptr<TempFolder> m_storage;
};
