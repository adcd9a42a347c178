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
#include <string>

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

    // The first pixel where the image differs from a fresh renderer's picture of the stage; empty if none.
    std::string differenceFromFresh()
    {
        platform::Renderer fresh;
        fresh.render(*stage);
        const QImage& expected = fresh.image();
        const QImage& actual = renderer.image();
        if (expected.size() != actual.size())
            return "sizes differ";
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (expected.pixel(x, y) != actual.pixel(x, y))
                    return QStringLiteral("(%1, %2): %3, fresh %4")
                        .arg(x)
                        .arg(y)
                        .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                        .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'))
                        .toStdString();
            }
        }
        return {};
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
