/*
 * Counts the live display objects before the stage is made and expects the same count once it is
 * gone.
 */
#include "support/HeadlessStageFixture.h"

#include "platform/display/DisplayObject.h"

HeadlessStageFixture::HeadlessStageFixture()
    : m_liveBefore(platform::DisplayObject::liveCount()),
      m_headless(std::make_unique<platform::HeadlessStage>())
{
}

HeadlessStageFixture::~HeadlessStageFixture()
{
    // The stage goes first, or its own objects would count as survivors.
    m_headless.reset();
    EXPECT_EQ(platform::DisplayObject::liveCount(), m_liveBefore) << "display objects outlived the test";
}

void HeadlessStageFixture::settle(int boundMs)
{
    const std::optional<QString> pending = m_headless->settle(boundMs);
    // The message is built only on failure, so an empty pending is not dereferenced.
    EXPECT_FALSE(pending.has_value()) << pending->toStdString();
}
