/*
 * Checks how a text field keeps and reports its formats when text is set, replaced, typed or
 * formatted by range. The field cases put a field on the fixture's stage, apply partial formats,
 * in which unset fields change nothing, and read the outcome back through getTextFormat over
 * chosen ranges. Ranges are half open and counted from 0. The last test leaves fields aside and
 * combines plain TextFormat values.
 */
#include "TextFieldFixture.h"
#include "platform/display/Keyboard.h"

using namespace platform;
using texttest::TextFieldFixture;

namespace {

class TextFieldFormatTest : public TextFieldFixture
{
};

// Sets the colour alone, so applying the result to a range leaves size, boldness and the rest as
// they were.
TextFormat colored(quint32 color)
{
    TextFormat format;
    format.color = color;
    return format;
}

TEST_F(TextFieldFormatTest, DefaultFormatAppliesToTextSetAfterwards)
{
    auto field = addField();
    field->setText(QStringLiteral("旧"));
    TextFormat big;
    big.size = 24;
    big.bold = true;
    field->setDefaultTextFormat(big);

    // The text already there keeps its format; unset fields of the new default keep the old values.
    EXPECT_EQ(field->getTextFormat().size, 12);
    EXPECT_EQ(field->defaultTextFormat().size, 24);
    EXPECT_EQ(field->defaultTextFormat().font, TextFormat::defaults().font);
    EXPECT_EQ(field->defaultTextFormat().color, 0x000000u);

    field->setText(QStringLiteral("新的"));
    EXPECT_EQ(field->getTextFormat(), field->defaultTextFormat());

    // Setting text again drops formats applied in between.
    field->setTextFormat(colored(0xFF0000));
    field->setText(field->text());
    EXPECT_EQ(field->getTextFormat().color, 0x000000u);
}

TEST_F(TextFieldFormatTest, GetTextFormatLeavesFieldsThatDifferUnset)
{
    auto field = addField();
    field->setText(QStringLiteral("红红绿绿"));
    field->setTextFormat(colored(0xFF0000), 0, 2);
    field->setTextFormat(colored(0x00FF00), 2, 4);
    TextFormat bold;
    bold.bold = true;
    // Bold overlaps the two colours, so the four characters differ in pairs: 0 is red, 1 red and
    // bold, 2 green and bold, 3 green.
    field->setTextFormat(bold, 1, 3);

    struct Case
    {
        int begin;
        int end;
        std::optional<quint32> color;
        std::optional<bool> bold;
    };
    // The range 1 to 3 holds one red and one green character, both bold, so colour is unset and
    // bold is true. With -1 at both ends the whole text is read.
    const std::vector<Case> cases = {
        {0, 1, 0xFF0000, false},        {0, 2, 0xFF0000, std::nullopt},       {1, 3, std::nullopt, true},
        {2, 4, 0x00FF00, std::nullopt}, {-1, -1, std::nullopt, std::nullopt}, {3, -1, 0x00FF00, false},
    };
    for (const Case& c : cases) {
        const TextFormat format = field->getTextFormat(c.begin, c.end);
        EXPECT_EQ(format.color, c.color) << c.begin << ".." << c.end;
        EXPECT_EQ(format.bold, c.bold) << c.begin << ".." << c.end;
        // The fields set alike everywhere stay set.
        EXPECT_EQ(format.size, 12) << c.begin << ".." << c.end;
    }
}

TEST_F(TextFieldFormatTest, ReplacedAndTypedTextTakeTheDefaultFormatAndKeepNeighbours)
{
    auto field = focusedInput(QStringLiteral("abcd"));
    field->setTextFormat(colored(0xFF0000));
    field->setDefaultTextFormat(colored(0x0000FF));

    // Two characters give way to three, so the red "d" has to keep its format while moving from
    // index 3 to 4.
    field->replaceText(1, 3, QStringLiteral("XYZ"));
    EXPECT_EQ(field->text(), QStringLiteral("aXYZd"));
    // With one argument just that character is read; a range running on to the end would mix red
    // and blue and leave the colour unset.
    EXPECT_EQ(field->getTextFormat(0).color, 0xFF0000u);
    EXPECT_EQ(field->getTextFormat(1, 4).color, 0x0000FFu);
    EXPECT_EQ(field->getTextFormat(4).color, 0xFF0000u);

    field->setSelection(5, 5);
    // The character lands behind a red "d", yet it must take the blue default and not its
    // neighbour's colour.
    field->keyPress(0, QStringLiteral("!"));
    EXPECT_EQ(field->text(), QStringLiteral("aXYZd!"));
    EXPECT_EQ(field->getTextFormat(5).color, 0x0000FFu);
    EXPECT_EQ(field->getTextFormat(4).color, 0xFF0000u);
}

TEST_F(TextFieldFormatTest, ParagraphFieldsCoverWholeParagraphs)
{
    auto field = focusedInput(QStringLiteral("第一段\n第二段"));
    TextFormat centred;
    centred.align = TextFormat::Align::Center;
    centred.color = 0xFF0000;
    // Only character 1 is in the range, but the alignment has to reach all of 0 to 3. Index 3 is
    // the line break, so the second paragraph is 4 to 7 and stays left.
    field->setTextFormat(centred, 1, 2);

    EXPECT_EQ(field->getTextFormat(0, 3).align, TextFormat::Align::Center);
    EXPECT_EQ(field->getTextFormat(0).color, 0x000000u) << "character fields stay in the range";
    EXPECT_EQ(field->getTextFormat(1).color, 0xFF0000u);
    EXPECT_EQ(field->getTextFormat(4, 7).align, TextFormat::Align::Left);

    // Typing at the start of the paragraph keeps it centred.
    field->setSelection(0, 0);
    field->keyPress(0, QStringLiteral("新"));
    EXPECT_EQ(field->getTextFormat(0, 4).align, TextFormat::Align::Center);
}

TEST_F(TextFieldFormatTest, FormatsAreKeptAsJoinedRunsAcrossEdits)
{
    auto field = addField();
    field->setText(QStringLiteral("0123456789"));
    field->setTextFormat(colored(0xFF0000), 2, 5);
    field->setTextFormat(colored(0xFF0000), 5, 8);
    // One character becomes two, which shifts the red range from 2..8 to 3..9.
    field->replaceText(0, 1, QStringLiteral("AB"));
    // The red range moved one on and reads as one.
    EXPECT_EQ(field->getTextFormat(3, 9).color, 0xFF0000u);
    EXPECT_EQ(field->getTextFormat(2).color, 0x000000u);
    EXPECT_EQ(field->getTextFormat(9).color, 0x000000u);
    // Cuts two characters out of the middle of the red range, which shrinks from 3..9 to 3..7;
    // index 7 then holds the black "8".
    field->replaceText(4, 6, QString());
    EXPECT_EQ(field->getTextFormat(3, 7).color, 0xFF0000u);
    EXPECT_EQ(field->getTextFormat(7).color, 0x000000u);
}

TEST(TextFormatTest, MergeAndCommonWorkFieldByField)
{
    TextFormat a;
    a.font = QStringLiteral("A");
    a.size = 10;
    a.indent = 3;
    TextFormat b;
    b.size = 20;
    b.bold = true;
    b.indent = 3;

    // The argument wins wherever it has a value: size goes from 10 to 20, while font, unset in b,
    // comes from a.
    const TextFormat merged = a.merged(b);
    EXPECT_EQ(merged.font, QStringLiteral("A"));
    EXPECT_EQ(merged.size, 20);
    EXPECT_EQ(merged.bold, true);

    // A field survives only if both sides hold the same value: indent is 3 in both, size differs,
    // and font is set in a alone.
    const TextFormat common = a.common(b);
    EXPECT_FALSE(common.font);
    EXPECT_FALSE(common.size);
    EXPECT_EQ(common.indent, 3);

    const TextFormat full = TextFormat::defaults();
    // The two parts divide the fields between them, font to the character part and align to the
    // paragraph part, so merging them must lose nothing.
    EXPECT_EQ(full.paragraphPart().merged(full.characterPart()), full);
    EXPECT_FALSE(full.paragraphPart().font);
    EXPECT_FALSE(full.characterPart().align);
}

} // namespace
