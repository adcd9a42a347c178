#pragma once

#include "app/view/component/PageFixture.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/text/TextField.h"
#include "support/TempFolder.h"
#include "support/TipTrace.h"

// The app's windows on the shipped skins, over the home page, with the tips they give and a documents
// folder of their own for the files they save.
class WinFixture : public PageFixture
{
protected:
    void SetUp() override
    {
        platform::Folders::setDocumentsFolder(m_docs.path());
        platform::Folders::setStorageFolder(m_storage.path());
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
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

    // The last tip given; empty before the first.
    QString lastTip() const
    {
        const QStringList tips = tipsIn(m_traces);
        return tips.isEmpty() ? QString() : tips.last();
    }

private:
    platform::TraceCapture m_traces;
    TempFolder m_docs;
    TempFolder m_storage;
};
