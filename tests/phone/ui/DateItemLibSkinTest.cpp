/*
 * Checks a date list row drawn from a library skin: setData puts a record's title and colour into
 * the skin's text field, and setting the row's size carries through to that field. The shipped
 * skins are loaded before a row is made, since the row's parts come from them.
 */
#include "phone/ui/DateItemLibSkin.h"

#include "_public/_net/ShippedSkins.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

using phone::DateItemLibSkin;
using platform::Value;

namespace {

// Without a colour the key is left out altogether, which is the case that falls back to black.
Value record(const QString& title, std::optional<quint32> color = std::nullopt)
{
    Value made = Value::object();
    made.set(QStringLiteral("title"), title);
    if (color)
        made.set(QStringLiteral("color"), Value::number(*color));
    return made;
}

class DateItemLibSkinTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(skins.load()); }

    // The skin is the row's first child and the field "txt" sits inside it.
    std::shared_ptr<platform::TextField> text(const DateItemLibSkin& row)
    {
        const auto skin = std::dynamic_pointer_cast<platform::Container>(row.getChildAt(0));
        return std::dynamic_pointer_cast<platform::TextField>(skin->getChildByName(QStringLiteral("txt")));
    }

    skintest::ShippedSkins skins;
};

TEST_F(DateItemLibSkinTest, ARowShowsItsRecordsTitleInItsColourOrBlack)
{
    const auto row = platform::make<DateItemLibSkin>();
    const auto txt = text(*row);
    ASSERT_TRUE(txt);
    struct Case
    {
        Value record;
        QString shown;
        quint32 color;
    };
    // The cases run in order on one row. The second shows that a missing colour turns to black and
    // does not keep 0xD0B892; the last shows that null leaves the third's text and colour in
    // place.
    const std::vector<Case> cases = {
        {record(QStringLiteral("2025"), 0xD0B892), QStringLiteral("2025"), 0xD0B892},
        {record(QStringLiteral("2025")), QStringLiteral("2025"), 0x000000},
        {record(QStringLiteral("03"), 0x417A6B), QStringLiteral("03"), 0x417A6B},
        {Value::null(), QStringLiteral("03"), 0x417A6B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        row->setData(c.record);
        EXPECT_EQ(row->data(), c.record);
        EXPECT_EQ(txt->text(), c.shown);
        EXPECT_EQ(txt->getTextFormat().color, c.color);
    }
}

TEST_F(DateItemLibSkinTest, TheBackgroundIsTheRowsSize)
{
    const auto row = platform::make<DateItemLibSkin>();
    row->setWidth(200);
    row->setHeight(60);
    EXPECT_EQ(row->width(), 200);
    EXPECT_EQ(row->height(), 60);
    EXPECT_EQ(text(*row)->width(), 200) << "the title spans the row";
    row->setIndex(-3);
    EXPECT_EQ(row->index(), -3);
}

} // namespace
