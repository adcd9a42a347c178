#include "support/HeadlessStageFixture.h"

#include "platform/display/DisplayObject.h"

HeadlessStageFixture::HeadlessStageFixture()
    : m_liveBefore(platform::DisplayObject::liveCount()),
      m_headless(std::make_unique<platform::HeadlessStage>())
{
}

HeadlessStageFixture::~HeadlessStageFixture()
{
    m_headless.reset();
    EXPECT_EQ(platform::DisplayObject::liveCount(), m_liveBefore) << "display objects outlived the test";
}
