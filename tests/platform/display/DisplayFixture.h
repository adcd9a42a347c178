#pragma once

#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace displaytest {

using Log = std::vector<std::string>;

// A stage for each test; at teardown every display object made in the test must be gone, which catches
// ownership cycles.
class DisplayFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        stage = platform::make<platform::Stage>();
        stage->setSize(480, 800);
    }

    void TearDown() override
    {
        stage.reset();
        EXPECT_EQ(platform::DisplayObject::liveCount(), m_baseline) << "display objects outlived the test";
    }

    // A shape filled with a rectangle.
    static std::shared_ptr<platform::Shape> rect(const QString& name, double x, double y, double w, double h,
                                                 double alpha = 1)
    {
        auto shape = platform::make<platform::Shape>();
        shape->setName(name);
        shape->graphics().beginFill(0x336699, alpha);
        shape->graphics().drawRect(x, y, w, h);
        shape->graphics().endFill();
        return shape;
    }

    // A container at (x, y) holding a w x h rectangle shape.
    static std::shared_ptr<platform::Container> box(const QString& name, double x, double y, double w,
                                                    double h)
    {
        auto container = platform::make<platform::Container>();
        container->setName(name);
        container->setX(x);
        container->setY(y);
        container->addChild(rect(name + QStringLiteral("Fill"), 0, 0, w, h));
        return container;
    }

    // Logs "name:type" for each event of the types on the object, in the given phase.
    static void listen(platform::DisplayObject& object, const std::vector<QString>& types, Log& log,
                       const std::string& prefix = {})
    {
        for (const QString& type : types) {
            const std::string tag = prefix.empty() ? object.name().toStdString() : prefix;
            object.on(type,
                      [&log, tag, type](platform::Event&) { log.push_back(tag + ':' + type.toStdString()); });
        }
    }

    void tap(const QPointF& point)
    {
        stage->pointerDown(point);
        stage->pointerUp(point);
    }

    std::shared_ptr<platform::Stage> stage;

private:
    // Taken before the derived fixtures' members are made.
    int m_baseline = platform::DisplayObject::liveCount();
};

} // namespace displaytest
