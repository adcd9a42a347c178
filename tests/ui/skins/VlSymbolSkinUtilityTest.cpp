/*
 * Checks two helpers that take parts out of a container by position and read text styles from its
 * fields. They number the children in opposite directions, so fourFields() gives each field its
 * own font size, from which a test can tell which child was picked. A part that is missing or of
 * the wrong kind gives null or no style instead of an error.
 */
#include "ui/skins/VlSymbolSkinUtility.h"

#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "ui/skins/VlAssetUtility.h"

#include <gtest/gtest.h>

using platform::Container;
using platform::make;
using ui::VlAssetUtility;
using ui::VlSymbolSkinUtility;

namespace {

// Four text fields whose sizes 10, 11, 12, 13 tell them apart, bottom first.
std::shared_ptr<Container> fourFields()
{
    auto asset = make<Container>();
    for (int i = 0; i < 4; ++i) {
        auto field = asset->addChild(make<platform::TextField>());
        platform::TextFormat format;
        // The font size is 10 plus the child's index, so size 13 means the topmost child, index 3.
        format.size = 10 + i;
        field->setDefaultTextFormat(format);
    }
    return asset;
}

std::optional<double> sizeOf(const std::optional<ui::TextStyle>& style)
{
    // No style and a style without a size both come out as none. Where that difference matters,
    // the tests compare the style itself.
    return style ? style->textFormat.size : std::nullopt;
}

TEST(VlSymbolSkinUtility, CountsFromTheTopWhereTheAssetUtilityCountsFromTheBottom)
{
    const auto asset = fourFields();
    const struct
    {
        int number;
        std::optional<double> size;
    } fromTop[] = {{1, 13}, {2, 12}, {4, 10}, {5, std::nullopt}, {0, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : fromTop)
        EXPECT_EQ(sizeOf(VlSymbolSkinUtility::getTextStyle(asset.get(), c.number)), c.size) << c.number;

    // Here the number is the child index itself, counted from 0, so 3 gives the size 10 + 3.
    EXPECT_EQ(sizeOf(VlAssetUtility::getTextStyle(*asset, 3)), 13);
    EXPECT_EQ(sizeOf(VlAssetUtility::getTextStyle(*asset, 0)), 10);
    EXPECT_EQ(VlAssetUtility::getTextStyle(*asset, 4), std::nullopt);
    EXPECT_EQ(VlAssetUtility::getTextStyle(*asset, -1), std::nullopt);

    EXPECT_EQ(VlSymbolSkinUtility::getDisplayObject(asset.get(), 1), asset->getChildAt(3));
    EXPECT_EQ(VlSymbolSkinUtility::getDisplayObject(asset.get(), 4), asset->getChildAt(0));
}

TEST(VlSymbolSkinUtility, MissingPartsAreNone)
{
    const auto empty = make<Container>();
    EXPECT_EQ(VlSymbolSkinUtility::getDisplayObject(empty.get(), 1), nullptr);
    EXPECT_EQ(VlSymbolSkinUtility::getDisplayObject(nullptr, 1), nullptr);
    EXPECT_EQ(VlSymbolSkinUtility::getTextStyle(nullptr, 1), std::nullopt);

    // A child that is no text field gives no style.
    const auto mixed = fourFields();
    // The shape goes on top and becomes number 1, which pushes the text fields down to numbers 2
    // to 5.
    mixed->addChild(make<platform::Shape>());
    EXPECT_EQ(VlSymbolSkinUtility::getTextStyle(mixed.get(), 1), std::nullopt);
    EXPECT_EQ(VlAssetUtility::getStyleFromText(nullptr), std::nullopt);
}

TEST(VlAssetUtility, AStyleFromAFieldCarriesItsPlaceButNoCustomLayout)
{
    auto field = make<platform::TextField>();
    field->setX(10);
    field->setY(20);
    field->setWidth(100);
    field->setHeight(30);
    // The text must be there before the format below is applied to a range of its characters.
    field->setText(QStringLiteral("日程"));
    platform::TextFormat bold;
    bold.bold = true;
    // Makes just the first of the two characters bold, so the text has no single value for bold.
    field->setTextFormat(bold, 0, 1);

    const auto style = VlAssetUtility::getStyleFromText(field.get());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->x, 10);
    EXPECT_EQ(style->y, 20);
    EXPECT_EQ(style->width, 100);
    EXPECT_EQ(style->height, 30);
    // The place is recorded, but with the flag off applyLayout() would not move another field to
    // it.
    EXPECT_FALSE(style->customLayout);
    EXPECT_EQ(style->textFormat.bold, std::nullopt) << "differs within the text";
    EXPECT_EQ(style->textFormat.size, field->defaultTextFormat().size);
}

} // namespace
