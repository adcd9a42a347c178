#include "_public/_control/ChildCtrl.h"

#include "platform/display/Container.h"
#include "platform/display/Shape.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::Container;
using platform::Event;
using pub::ChildCtrl;

namespace {

// A container with children "a", "b", "c", logging the events its children receive.
struct Family
{
    Family()
    {
        for (const char* name : {"a", "b", "c"}) {
            auto child = parent->addChild(platform::make<platform::Shape>());
            child->setName(QString::fromLatin1(name));
            for (const QString& type : {Event::ADDED, Event::REMOVED})
                listening.push_back(child->on(type, [this, child = child.get()](Event& event) {
                    log << event.type() + ' ' + child->name();
                }));
        }
    }

    QStringList names() const
    {
        QStringList result;
        for (const auto& child : parent->children())
            result << child->name();
        return result;
    }

    std::shared_ptr<Container> parent = platform::make<Container>();
    std::vector<platform::Connection> listening;
    QStringList log;
};

TEST(ChildCtrl, RemoveAllEmptiesTheContainerFirstChildFirst)
{
    Family family;
    ChildCtrl::getInstance().removeAll(family.parent.get());
    EXPECT_EQ(family.parent->numChildren(), 0);
    EXPECT_EQ(family.log, QStringList({"removed a", "removed b", "removed c"}));

    // Nothing to do for an empty container or none.
    ChildCtrl::getInstance().removeAll(family.parent.get());
    ChildCtrl::getInstance().removeAll(nullptr);
    EXPECT_EQ(family.log.size(), 3);
}

TEST(ChildCtrl, LayerTopMovesAChildUpWithoutEvents)
{
    struct Case
    {
        const char* child;
        QStringList order;
    };
    const std::vector<Case> cases = {
        {"a", {"b", "c", "a"}},
        {"b", {"a", "c", "b"}},
        {"c", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Family family;
        const auto child = family.parent->getChildByName(QString::fromLatin1(c.child));
        ChildCtrl::getInstance().layerTop(*family.parent, *child);
        EXPECT_EQ(family.names(), c.order) << c.child;
        EXPECT_TRUE(family.log.isEmpty()) << c.child << ": " << family.log.join(", ").toStdString();
    }
}

TEST(ChildCtrl, ResizeImgCoversTheBoxKeepingTheAspect)
{
    struct Case
    {
        double width, height, wid, hei;
        double expectedWidth, expectedHeight;
    };
    const std::vector<Case> cases = {
        {40, 20, 100, 100, 200, 100}, // wider than the box: the height fits
        {20, 40, 100, 100, 100, 200}, // taller: the width fits
        {40, 20, 80, 40, 80, 40},     // the same aspect
        {0, 20, 80, 40, 0, 20},       // no size: left alone
    };
    for (const Case& c : cases) {
        auto image = platform::make<platform::Shape>();
        image->graphics().beginFill(0);
        image->graphics().drawRect(0, 0, c.width, c.height);
        ChildCtrl::getInstance().resizeImg(*image, c.wid, c.hei);
        EXPECT_DOUBLE_EQ(image->width(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(image->height(), c.expectedHeight) << c.width << "x" << c.height;
    }
}

} // namespace
