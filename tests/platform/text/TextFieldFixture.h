#pragma once

#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace texttest {

// A headless stage holding the fields of one test; every display object must be gone at teardown.
class TextFieldFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_baseline = platform::DisplayObject::liveCount();
        stage = platform::make<platform::Stage>();
        stage->setSize(480, 800);
    }

    void TearDown() override
    {
        stage.reset();
        EXPECT_EQ(platform::DisplayObject::liveCount(), m_baseline) << "display objects outlived the test";
    }

    // A field on the stage at (x, y).
    std::shared_ptr<platform::TextField>
    addField(double x = 0, double y = 0, platform::TextFieldType type = platform::TextFieldType::Dynamic)
    {
        auto field = stage->addChild(platform::make<platform::TextField>());
        field->setX(x);
        field->setY(y);
        field->setType(type);
        return field;
    }

    // An input field on the stage with the focus.
    std::shared_ptr<platform::TextField> focusedInput(const QString& text = {})
    {
        auto field = addField(0, 0, platform::TextFieldType::Input);
        field->setText(text);
        stage->setFocus(field.get());
        return field;
    }

    // Records the type of each event of the types the field dispatches or hears.
    static void record(platform::TextField& field, const std::vector<QString>& types,
                       std::vector<std::string>& log)
    {
        for (const QString& type : types)
            field.on(type, [&log, type](platform::Event&) { log.push_back(type.toStdString()); });
    }

    std::shared_ptr<platform::Stage> stage;

private:
    int m_baseline = 0;
};

} // namespace texttest
