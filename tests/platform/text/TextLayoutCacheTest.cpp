#include "platform/text/TextLayoutCache.h"

#include "TextFieldFixture.h"

#include <vector>

using namespace platform;
using texttest::TextFieldFixture;

namespace {

class TextLayoutCacheTest : public TextFieldFixture
{
protected:
    // A field of the given width showing the text in a format of the given size and alignment.
    std::shared_ptr<TextField> field(const QString& text, double size, double width,
                                     TextFormat::Align align = TextFormat::Align::Left)
    {
        auto made = addField();
        TextFormat format;
        format.size = size;
        format.align = align;
        made->setDefaultTextFormat(format);
        made->setWidth(width);
        made->setText(text);
        return made;
    }
};

// Fields that show the same text share its layout, but a field whose text, format or width differs
// from a kept layout's must get its own: measured as a field of its own alone would be.
TEST_F(TextLayoutCacheTest, AFieldNeverShowsALayoutMadeForOtherTextFormatOrWidth)
{
    struct Case
    {
        QString text;
        double size;
        double width;
        TextFormat::Align align;
    };
    const std::vector<Case> cases{
        {QStringLiteral("14"), 14, 100, TextFormat::Align::Left},
        {QStringLiteral("14"), 14, 100, TextFormat::Align::Left},
        {QStringLiteral("15"), 14, 100, TextFormat::Align::Left},
        {QStringLiteral("14"), 20, 100, TextFormat::Align::Left},
        {QStringLiteral("14"), 14, 60, TextFormat::Align::Center},
        {QStringLiteral("14"), 14, 100, TextFormat::Align::Center},
        {QStringLiteral("14"), 14, 100, TextFormat::Align::Right},
        {QStringLiteral("十四日"), 14, 100, TextFormat::Align::Right},
    };
    // What each case shows in a field laid out with nothing kept before.
    std::vector<std::pair<double, QRectF>> alone;
    for (const Case& c : cases) {
        TextLayoutCache::clear();
        const auto made = field(c.text, c.size, c.width, c.align);
        alone.emplace_back(made->textWidth(), made->layout().caretRect(1));
        stage->removeChild(*made);
    }
    TextLayoutCache::clear();
    std::vector<std::shared_ptr<TextField>> fields;
    for (const Case& c : cases)
        fields.push_back(field(c.text, c.size, c.width, c.align));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields[i]->textWidth(), alone[i].first);
        EXPECT_EQ(fields[i]->layout().caretRect(1), alone[i].second);
    }
    EXPECT_EQ(&fields[0]->layout(), &fields[1]->layout()) << "equal fields share one layout";
}

// A field that sizes itself realigns its layout to its new width; one that another field shares must
// stay as that other field shows it.
TEST_F(TextLayoutCacheTest, RealigningASharedLayoutLeavesTheOtherHolderAsItWas)
{
    TextLayoutCache::clear();
    const auto first = field(QStringLiteral("七月"), 16, 120, TextFormat::Align::Center);
    const auto second = field(QStringLiteral("七月"), 16, 120, TextFormat::Align::Center);
    ASSERT_EQ(&first->layout(), &second->layout());
    const QRectF caret = first->layout().caretRect(0);
    second->setAutoSize(AutoSize::Center);
    EXPECT_NE(&first->layout(), &second->layout());
    EXPECT_EQ(first->layout().caretRect(0), caret);
    EXPECT_LT(second->width(), 120);
    EXPECT_EQ(second->layout().caretRect(0).x(), TextFieldLayout::GUTTER) << "aligned to its own width";

    // Alone, it is realigned where it is.
    TextLayoutCache::clear();
    const auto alone = field(QStringLiteral("八月"), 16, 120, TextFormat::Align::Center);
    const TextFieldLayout* before = &alone->layout();
    alone->setAutoSize(AutoSize::Center);
    EXPECT_EQ(&alone->layout(), before);
    EXPECT_EQ(alone->layout().caretRect(0).x(), TextFieldLayout::GUTTER);
}

// Texts that differ only in colour draw differently, so they never share; a kept layout that was
// realigned to a field's new width is no longer found under its old width.
TEST_F(TextLayoutCacheTest, ColourAndAnEarlierWidthAreNoMatch)
{
    TextLayoutCache::clear();
    const auto red = field(QStringLiteral("21"), 14, 120, TextFormat::Align::Center);
    auto blue = addField();
    TextFormat format = red->defaultTextFormat();
    format.color = 0x0000FF;
    blue->setDefaultTextFormat(format);
    blue->setWidth(120);
    blue->setText(QStringLiteral("21"));
    EXPECT_NE(&red->layout(), &blue->layout());

    const QRectF centred = red->layout().caretRect(0);
    stage->removeChild(*blue);
    red->setAutoSize(AutoSize::Center);
    ASSERT_EQ(red->layout().caretRect(0).x(), TextFieldLayout::GUTTER) << "realigned where it was";
    const auto later = field(QStringLiteral("21"), 14, 120, TextFormat::Align::Center);
    EXPECT_NE(&later->layout(), &red->layout());
    EXPECT_EQ(later->layout().caretRect(0), centred);
}

// The cache keeps a bounded number of layouts and forgets the one least lately used first.
TEST_F(TextLayoutCacheTest, TheLeastLatelyUsedLayoutGoesFirst)
{
    TextLayoutCache::clear();
    const auto used = field(QStringLiteral("甲"), 14, 100);
    const auto unused = field(QStringLiteral("乙"), 14, 100);
    const TextFieldLayout* usedLayout = &used->layout();
    const TextFieldLayout* unusedLayout = &unused->layout();
    std::vector<std::shared_ptr<TextField>> others;
    for (int i = 0; i < 254; ++i) {
        others.push_back(field(QString::number(i), 14, 100));
        others.back()->layout();
    }
    // Touched again, "甲" becomes the latest; the next new text pushes "乙" out.
    EXPECT_EQ(&field(QStringLiteral("甲"), 14, 100)->layout(), usedLayout);
    others.push_back(field(QStringLiteral("丙"), 14, 100));
    others.back()->layout();
    EXPECT_EQ(&field(QStringLiteral("甲"), 14, 100)->layout(), usedLayout);
    const auto again = field(QStringLiteral("乙"), 14, 100);
    EXPECT_NE(&again->layout(), unusedLayout);
    EXPECT_EQ(again->textWidth(), unused->textWidth());
}

} // namespace
