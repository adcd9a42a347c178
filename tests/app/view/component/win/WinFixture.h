#pragma once

#include "app/view/component/PageFixture.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhoneUI.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/text/TextField.h"
#include "support/TempFolder.h"

// The app's windows on the shipped skins, over the home page, with a tip bar to read and a documents
// folder of their own for the files they save.
class WinFixture : public PageFixture
{
protected:
    void SetUp() override
    {
        platform::Folders::setDocumentsFolder(m_docs.path());
        platform::Folders::setStorageFolder(m_storage.path());
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        phone::PhoneUI::setTipBar(tipBar);
    }
    void TearDown() override
    {
        // A slide under way holds its screen.
        advance(1000);
        platform::Folders::reset();
    }

    // A tap in the middle of what the object shows.
    void tapOn(const platform::DisplayObject& object)
    {
        const QPointF centre = object.getBounds(nullptr).center();
        tap(centre.x(), centre.y());
    }
    // The user's typing into a text field: a tap on it, then the keys.
    void typeInto(const std::shared_ptr<platform::TextField>& field, const QString& text)
    {
        ASSERT_TRUE(field);
        tapOn(*field);
        ASSERT_EQ(stage().focus(), field.get());
        headless().typeText(text);
    }

    const TempFolder& docs() const { return m_docs; }

    std::shared_ptr<phone::PhTipBar> tipBar = phone::PhTipBar::create();

private:
    TempFolder m_docs;
    TempFolder m_storage;
};
