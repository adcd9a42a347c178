/*
 * Measures laid-out text fields: line counts, text size, caret rectangles, scroll positions and
 * the box a field gives itself. Many cases compare measurements of a field with one another, such
 * as one line against three, so they need no glyph sizes written down. Setters are followed
 * directly by reads, with no layout call in between, so the getters have to reflect the latest
 * text, format and width. Where the box matters, a gutter is taken off each side of it.
 */
#include "TextFieldFixture.h"
#include "platform/display/Keyboard.h"
#include "platform/text/TextFieldLayout.h"
#include "platform/text/TextFont.h"

#include <QFontInfo>
#include <functional>

using namespace platform;
using texttest::TextFieldFixture;

namespace {

class TextFieldMetricsTest : public TextFieldFixture
{
};

// Fifteen characters with no space or line break, so it can wrap only if lines may break between
// ideographs.
const QString kChinese = QStringLiteral("今天是农历三月初八宜出行宜会友");

TEST_F(TextFieldMetricsTest, MetricsGrowWithTheText)
{
    auto field = addField();
    field->setText(QStringLiteral("日历"));
    const double shortWidth = field->textWidth();
    const double oneLine = field->textHeight();
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(field->numLines(), 1);

    field->appendText(QStringLiteral("笔记本"));
    EXPECT_GT(field->textWidth(), shortWidth);
    EXPECT_EQ(field->textHeight(), oneLine);

    // The pair \r\n must count as one break, giving three lines and not four, and getLineText must
    // return neither character.
    field->setText(QStringLiteral("日历\n笔记\r\n本"));
    EXPECT_EQ(field->numLines(), 3);
    EXPECT_NEAR(field->textHeight(), 3 * oneLine, 0.01);
    EXPECT_EQ(field->getLineText(1), QStringLiteral("笔记"));
    EXPECT_EQ(field->getLineText(2), QStringLiteral("本"));
}

TEST_F(TextFieldMetricsTest, AnEmptyFieldHasOneLineOfTheDefaultFormat)
{
    auto field = addField();
    EXPECT_EQ(field->numLines(), 1);
    EXPECT_EQ(field->textWidth(), 0);
    const double small = field->textHeight();
    EXPECT_GT(small, 0);
    TextFormat big;
    big.size = 30;
    // Text already set would keep its old format, but an empty field has none, so the new default
    // must change its height at once.
    field->setDefaultTextFormat(big);
    EXPECT_GT(field->textHeight(), small);
}

TEST_F(TextFieldMetricsTest, WordWrapBreaksChineseBetweenCharactersWithinTheWidth)
{
    auto field = addField();
    field->setWidth(60);
    field->setText(kChinese);
    EXPECT_EQ(field->numLines(), 1) << "no wrapping without wordWrap";
    EXPECT_GT(field->textWidth(), 60);

    // The text is already set, so switching wrapping on has to lay it out again.
    field->setWordWrap(true);
    ASSERT_GT(field->numLines(), 2);
    // Joined in order, the lines must give the text back exactly: a wrap neither drops nor adds a
    // character.
    QString joined;
    for (int i = 0; i < field->numLines(); ++i) {
        EXPECT_FALSE(field->getLineText(i).isEmpty()) << "line " << i;
        joined += field->getLineText(i);
    }
    EXPECT_EQ(joined, kChinese);
    EXPECT_LE(field->textWidth(), 60 - 2 * TextFieldLayout::GUTTER);

    // A word longer than the width breaks anywhere too.
    field->setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_GT(field->numLines(), 1);
    EXPECT_LE(field->textWidth(), 60 - 2 * TextFieldLayout::GUTTER);

    // A wider field takes fewer lines.
    field->setText(kChinese);
    const int narrowLines = field->numLines();
    field->setWidth(200);
    EXPECT_LT(field->numLines(), narrowLines);
}

TEST_F(TextFieldMetricsTest, LeadingGoesBetweenLines)
{
    auto field = addField();
    field->setText(QStringLiteral("一\n二"));
    const double plain = field->textHeight();
    TextFormat spaced;
    // Leading counts once for each gap and not for each line: two lines have one gap, so the
    // height grows by 10 and not by 20.
    spaced.leading = 10;
    field->setTextFormat(spaced);
    EXPECT_NEAR(field->textHeight(), plain + 10, 0.01);
}

// One autosize setting with the box expected of a field that starts at x 100, 200 wide and 300
// high. The expectations are functions of the text's width, because that is known only once the
// text has been laid out.
struct AutoSizeCase
{
    const char* name;
    AutoSize autoSize;
    bool wordWrap;
    // Expected from the text's width tw and height th.
    double (*x)(double tw);
    double (*width)(double tw);
    // True when the height becomes that of the text plus both gutters; otherwise it stays 300.
    bool heightFollows;
};

TEST_F(TextFieldMetricsTest, AutoSizeKeepsTheEdgeItNames)
{
    const double g = 2 * TextFieldLayout::GUTTER;
    // The starting box spans 100 to 300, so its centre is 200. For a text 48 wide the field
    // becomes 52 wide: left keeps x at 100, center gives 200 - 26 = 174, right gives 300 - 52 =
    // 248. Wrapping text needs a set width to wrap to, so the last case keeps x and width and only
    // the height follows.
    const std::vector<AutoSizeCase> cases = {
        {"none", AutoSize::None, false, [](double) { return 100.0; }, [](double) { return 200.0; }, false},
        {"left", AutoSize::Left, false, [](double) { return 100.0; }, [](double tw) { return tw + 4; }, true},
        {"center", AutoSize::Center, false, [](double tw) { return 200 - (tw + 4) / 2; },
         [](double tw) { return tw + 4; }, true},
        {"right", AutoSize::Right, false, [](double tw) { return 300 - (tw + 4); },
         [](double tw) { return tw + 4; }, true},
        {"right, wrapping", AutoSize::Right, true, [](double) { return 100.0; }, [](double) { return 200.0; },
         true},
    };
    for (const AutoSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a new field, since autosizing changes the box that the next case would
        // start from.
        auto field = addField(100, 50);
        field->setWidth(200);
        field->setHeight(300);
        field->setWordWrap(c.wordWrap);
        // The edge to keep comes from the box as set up to here; the text set next and the text
        // appended later both have to grow from it.
        field->setAutoSize(c.autoSize);
        field->setText(QStringLiteral("农历三月"));
        const double tw = field->textWidth();
        EXPECT_NEAR(field->x(), c.x(tw), 1e-9);
        EXPECT_NEAR(field->width(), c.width(tw), 1e-9);
        EXPECT_EQ(field->y(), 50);
        EXPECT_NEAR(field->height(), c.heightFollows ? field->textHeight() + g : 300, 1e-9);

        // Growing text keeps the same edge.
        const double centre = field->x() + field->width() / 2;
        const double right = field->x() + field->width();
        field->appendText(QStringLiteral("初八宜出行"));
        // Only the centred case holds its middle. Without autosizing, or with wrapping, the width
        // never changes, so those cases pass the check of the right edge too.
        if (c.autoSize == AutoSize::Center && !c.wordWrap) {
            EXPECT_NEAR(field->x() + field->width() / 2, centre, 1e-9);
        } else if (c.autoSize == AutoSize::Right || c.autoSize == AutoSize::None) {
            EXPECT_NEAR(field->x() + field->width(), right, 1e-9);
        } else {
            EXPECT_EQ(field->x(), 100);
        }
        stage->removeChild(*field);
    }
}

TEST_F(TextFieldMetricsTest, AutoSizedWrappingFieldGrowsDownAsItsWidthShrinks)
{
    auto field = addField();
    field->setWordWrap(true);
    field->setAutoSize(AutoSize::Left);
    field->setWidth(300);
    field->setText(kChinese);
    const double wide = field->height();
    // While wrapping, the field keeps the width it is given, so the additional lines can only go
    // into the height.
    field->setWidth(60);
    EXPECT_EQ(field->width(), 60);
    EXPECT_GT(field->height(), wide);
    EXPECT_NEAR(field->height(), field->textHeight() + 2 * TextFieldLayout::GUTTER, 1e-9);
}

TEST_F(TextFieldMetricsTest, AlignmentPlacesTheCaretAcrossTheField)
{
    auto field = addField();
    field->setWidth(200);
    field->setText(QStringLiteral("日历"));
    const double tw = field->textWidth();
    // The room between the gutters is 200 - 4 = 196. For a text 24 wide the line starts at 2 when
    // left aligned, at 2 + 172 / 2 = 88 when centred and at 2 + 172 = 174 when right aligned.
    const std::vector<std::pair<TextFormat::Align, double>> cases = {
        {TextFormat::Align::Left, 2},
        {TextFormat::Align::Center, 2 + (196 - tw) / 2},
        {TextFormat::Align::Right, 2 + 196 - tw},
    };
    for (const auto& [align, left] : cases) {
        TextFormat format;
        format.align = align;
        field->setTextFormat(format);
        // A caret before the first character stands at the line's left end, and so shows where the
        // alignment put the line.
        field->setSelection(0, 0);
        EXPECT_NEAR(field->caretRectangle().left(), left, 0.5) << int(align);
    }
}

TEST_F(TextFieldMetricsTest, FontsResolveToTheCjkFace)
{
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    EXPECT_EQ(resolvedFontFamily(QStringLiteral("微软雅黑")), cjk);
    EXPECT_EQ(resolvedFontFamily(QString()), cjk);
    EXPECT_EQ(resolvedFontFamily(QStringLiteral("No Such Face")), cjk);
    EXPECT_EQ(resolvedFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));

    EXPECT_EQ(TextFormat::defaults().font, cjk);
    EXPECT_EQ(TextFormat::defaults().size, 12);
    EXPECT_EQ(TextFormat::defaults().color, 0x000000u);

    TextFormat format = TextFormat::defaults();
    format.font = QStringLiteral("微软雅黑");
    format.size = 20;
    const QFont font = textFont(format);
    // QFontInfo reports the family Qt really picked, not the one asked for, so this holds only
    // where the CJK face is installed.
    EXPECT_EQ(QFontInfo(font).family(), cjk);
    // The format's size is in pixels; pixelSize() would return -1 for a font whose size was set in
    // points.
    EXPECT_EQ(font.pixelSize(), 20);
}

TEST_F(TextFieldMetricsTest, VisibleChangesMarkTheFieldAndLayoutFollowsThem)
{
    auto field = addField();
    field->setText(QStringLiteral("日历"));
    const double before = field->textWidth();
    // These run in order on the same field, so each has to differ from the state that the ones
    // before it left.
    const auto changes = std::vector<std::pair<const char*, std::function<void()>>>{
        {"text", [&] { field->setText(QStringLiteral("日历笔记")); }},
        {"format",
         [&] {
             TextFormat f;
             f.size = 30;
             field->setTextFormat(f);
         }},
        {"password", [&] { field->setDisplayAsPassword(true); }},
        {"width", [&] { field->setWidth(50); }},
        {"border", [&] { field->setBorder(true); }},
    };
    for (const auto& [name, change] : changes) {
        // Cleared before each change, or a mark left by the previous one would let this one pass.
        stage->clearDirtyTree();
        change();
        EXPECT_TRUE(field->dirtyFlags().testFlag(DirtyFlag::Content)) << name;
        EXPECT_TRUE(stage->subtreeDirty()) << name;
    }
    EXPECT_NE(field->textWidth(), before);

    // Setting the same text again drops the applied format: a change; once more, none.
    field->setText(field->text());
    stage->clearDirtyTree();
    field->setText(field->text());
    // The border has been on since the last change of the loop, so this sets an equal value.
    field->setBorder(true);
    EXPECT_FALSE(stage->subtreeDirty()) << "equal values leave the field clean";
}

TEST_F(TextFieldMetricsTest, ScrollVFollowsTheCaretInAShortField)
{
    auto field = focusedInput();
    field->setMultiline(true);
    field->setHeight(40);
    // Five lines do not fit in a height of 40. Setting them leaves the view at the top, where
    // scrollV is 1 and not 0.
    field->setText(QStringLiteral("一\n二\n三\n四\n五"));
    EXPECT_EQ(field->scrollV(), 1);
    EXPECT_GT(field->maxScrollV(), 1);
    field->setSelection(field->length(), field->length());
    // The caret is on the last line, and bringing that into view scrolls the field as far as it
    // goes.
    field->keyPress(Keyboard::END, {});
    EXPECT_EQ(field->scrollV(), field->maxScrollV());
    // The caret rectangle is given as shown, with the scrolling taken off, so a visible caret lies
    // between 0 and the field's height.
    EXPECT_GE(field->caretRectangle().top(), 0);
    EXPECT_LE(field->caretRectangle().bottom(), field->height());
    // A value beyond the range is clamped to the last position.
    field->setScrollV(100);
    EXPECT_EQ(field->scrollV(), field->maxScrollV());
}

} // namespace

namespace {

TEST_F(TextFieldMetricsTest, ScrollHKeepsTheCaretOfASingleLineInputInTheBox)
{
    auto field = focusedInput();
    field->setWidth(60);
    field->setHeight(24);
    const auto caretInBox = [&] {
        const QRectF caret = field->caretRectangle();
        return caret.left() >= 0 && caret.right() <= field->width();
    };
    // Typed and committed through the input method, a character at a time.
    for (const QChar c : kChinese) {
        // The first argument is text still being composed, the second is committed text. The
        // commit must replace the composed character, as the final text holds each one once, and
        // the caret must stay in view after either step.
        field->inputMethod(QString(c), {});
        EXPECT_TRUE(caretInBox()) << "composing " << field->length();
        field->inputMethod({}, QString(c));
        EXPECT_TRUE(caretInBox()) << "after " << field->length();
    }
    EXPECT_EQ(field->text(), kChinese);
    // The box of 60 less a gutter of 2 on each side shows 56 of the text; the rest is what can be
    // scrolled.
    EXPECT_NEAR(field->maxScrollH(), field->textWidth() - 56, 0.01);
    EXPECT_EQ(field->scrollH(), field->maxScrollH());

    // A press at the right edge finds the characters shown there, not those of the first box.
    EXPECT_GE(field->indexAtPoint(QPointF(57, 10)), field->length() - 1);

    field->keyPress(Keyboard::HOME, {});
    EXPECT_EQ(field->scrollH(), 0);
    EXPECT_TRUE(caretInBox());
    field->keyPress(Keyboard::END, {});
    EXPECT_EQ(field->scrollH(), field->maxScrollH());

    // Shorter text, or a wider box, leaves less to scroll.
    field->setText(QStringLiteral("日历"));
    EXPECT_EQ(field->scrollH(), 0);
    field->setScrollH(30);
    EXPECT_EQ(field->scrollH(), 0);

    // A wrapping field never scrolls across.
    field->setWordWrap(true);
    field->setText(kChinese);
    EXPECT_EQ(field->maxScrollH(), 0);
}

TEST_F(TextFieldMetricsTest, ALineWiderThanItsFieldStartsAtTheLeftWhateverItsAlignment)
{
    auto field = addField();
    field->setWidth(60);
    field->setText(kChinese);
    // Plain alignment would push the start out of the box: for a text 180 wide, centring gives 2 +
    // (56 - 180) / 2 = -60 and right alignment 2 + 56 - 180 = -122. The line must begin at the
    // gutter instead.
    for (const TextFormat::Align align : {TextFormat::Align::Center, TextFormat::Align::Right}) {
        TextFormat format;
        format.align = align;
        field->setTextFormat(format);
        field->setSelection(0, 0);
        EXPECT_NEAR(field->caretRectangle().left(), 2, 0.5) << int(align);
    }
}

} // namespace
