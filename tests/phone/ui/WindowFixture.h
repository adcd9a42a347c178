#pragma once

#include "_public/_net/ShippedSkins.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/screen/ScreenFixture.h"
#include "platform/core/Make.h"
#include "platform/text/TextField.h"

#include <memory>

// Windows on the shipped skins over a home page "H" on paper, shown and watched.
class WindowFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_skins.load());
        home = platform::make<phone::ScreenCanvas>(QString(), nullptr, true);
        fill(*home, 480, 800, 0xF7F5F0);
        watch(*home, QStringLiteral("H"));
        home->addToStage();
        advance(500);
    }

    // A line of text on the home page, for the screenshots.
    void writeOnHome() const
    {
        const auto note = platform::make<platform::TextField>();
        note->setText(QStringLiteral("五月 · 劳动节放假安排"));
        note->setX(24);
        note->setY(24);
        note->setAutoSize(platform::AutoSize::Left);
        home->addChild(note);
    }

    std::shared_ptr<phone::ScreenCanvas> home;

private:
    skintest::ShippedSkins m_skins;
};
