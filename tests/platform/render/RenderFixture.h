#pragma once

#include "platform/core/Make.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace rendertest {

// A 200 x 200 stage and its renderer. Every display object made in the test must be gone at the end.
class RenderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_baseline = platform::DisplayObject::liveCount();
        stage = platform::make<platform::Stage>();
        stage->setSize(200, 200);
    }

    void TearDown() override
    {
        stage.reset();
        EXPECT_EQ(platform::DisplayObject::liveCount(), m_baseline) << "display objects outlived the test";
    }

    // A filled rectangle.
    static std::shared_ptr<platform::Shape> box(double x, double y, double w, double h, quint32 color,
                                                double alpha = 1)
    {
        auto shape = platform::make<platform::Shape>();
        shape->graphics().beginFill(color, alpha);
        shape->graphics().drawRect(x, y, w, h);
        shape->graphics().endFill();
        return shape;
    }

    const QImage& render()
    {
        renderer.render(*stage);
        return renderer.image();
    }

    // Unpremultiplied, as the runtime reads pixels.
    static QColor at(const QImage& image, int x, int y)
    {
        return QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
    }

    std::shared_ptr<platform::Stage> stage;
    platform::Renderer renderer;

private:
    int m_baseline = 0;
};

// Each channel (alpha included, colour channels only where alpha is not 0) within tolerance of argb.
inline ::testing::AssertionResult near(const QColor& actual, quint32 argb, int tolerance = 3)
{
    const QColor expected = QColor::fromRgba(argb);
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    const bool colourMatters = expected.alpha() != 0;
    if (close(actual.alpha(), expected.alpha()) &&
        (!colourMatters || (close(actual.red(), expected.red()) && close(actual.green(), expected.green()) &&
                            close(actual.blue(), expected.blue()))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << qPrintable(actual.name(QColor::HexArgb))
                                         << ", expected " << qPrintable(expected.name(QColor::HexArgb));
}

} // namespace rendertest
