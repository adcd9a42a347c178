#pragma once

#include "platform/testing/HeadlessStage.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <memory>

// A test with a 480x800 headless stage on the virtual clock. When the test is over, every display
// object it made must be gone: a survivor means a shared_ptr cycle (or a leak).
class HeadlessStageFixture : public ::testing::Test
{
protected:
    HeadlessStageFixture();
    // The leak check runs here rather than in TearDown(): members of derived fixtures are destroyed
    // after TearDown() and before this.
    ~HeadlessStageFixture() override;

    platform::HeadlessStage& headless() { return *m_headless; }
    platform::Stage& stage() { return m_headless->stage(); }

    void tap(double x, double y) { m_headless->tap(x, y); }
    // Press, move in steps over ms, release.
    void drag(const QPointF& from, const QPointF& to, double ms = 100) { m_headless->swipe(from, to, ms); }
    void advance(double ms) { m_headless->advance(ms); }
    void frames(int count) { m_headless->frames(count); }
    // Lets the real I/O under way complete; a failure of the test names what is still pending.
    void settle(int boundMs = platform::HeadlessStage::kSettleBound);

private:
    int m_liveBefore;
    std::unique_ptr<platform::HeadlessStage> m_headless;
};
