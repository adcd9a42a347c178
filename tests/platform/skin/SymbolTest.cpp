/*
 * Loads small skin documents written inline as XML and checks the display objects the fixture's
 * library builds from them. A test first loads its markup, then asks the library for a container,
 * clip or button by symbol name, and compares child names, placement, drawing commands, fills or
 * text settings with what the markup says. Loading has to come first, as the create calls look
 * symbols up in the loaded document. Clips and buttons are also put on a stage, because playing
 * and pointer hits depend on it. Where many inputs share one check, the inputs sit in a table and
 * a loop names the failing row.
 */
#include "CommandText.h"
#include "SkinFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FrameClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/skin/SymbolDomain.h"
#include "platform/text/TextField.h"

#include <cmath>

using namespace platform;
using skintest::commandText;
using skintest::SkinFixture;

namespace {

class SkinSymbolTest : public SkinFixture
{
protected:
    // The dynamic cast gives null for a child of another kind, and a null lookup stays null, so
    // asserting on the result checks name and type at once.
    template <class T> static std::shared_ptr<T> child(const Container& parent, const char* name)
    {
        return std::dynamic_pointer_cast<T>(parent.getChildByName(QString::fromLatin1(name)));
    }

    // Names come in child order, so comparing the whole list checks stacking order and count as
    // well as the names themselves.
    static std::vector<QString> childNames(const Container& parent)
    {
        std::vector<QString> names;
        for (const auto& object : parent.children())
            names.push_back(object->name());
        return names;
    }
};

TEST_F(SkinSymbolTest, ChildrenComeInStackingOrderWithTheirPlacement)
{
    // Two children share the name "part" and the third has none, which sets up the lookups by name
    // below. The group carries a value other than the default for every placement attribute it
    // names.
    loadSymbols(R"svg(
<symbol name="Face" kind="container">
  <shape name="part"><rect width="10" height="10"/></shape>
  <group name="part" x="5" y="-6" scalex="2" scaley="0.5" rotation="90" alpha="0.25" visible="false"/>
  <shape><circle r="1"/></shape>
</symbol>)svg");
    const auto face = library->createContainer(QStringLiteral("Face"));
    // Stops the test here if a child is missing, since the lines below index up to child 2.
    ASSERT_EQ(face->numChildren(), 3);
    EXPECT_EQ(face->getChildAt(0)->kind(), DisplayKind::Shape);
    EXPECT_EQ(face->getChildAt(1)->kind(), DisplayKind::Container);
    // Names need not be unique: the first by index wins; an unnamed child keeps its default name.
    EXPECT_EQ(face->getChildByName(QStringLiteral("part")), face->getChildAt(0));
    EXPECT_TRUE(face->getChildAt(2)->name().startsWith(QLatin1String("instance")));
    const auto group = face->getChildAt(1);
    EXPECT_EQ(group->x(), 5);
    EXPECT_EQ(group->y(), -6);
    EXPECT_EQ(group->scaleX(), 2);
    // Exact comparison is fine for 0.5 and 0.25: both have exact binary forms, so no rounding
    // enters on the way from the text.
    EXPECT_EQ(group->scaleY(), 0.5);
    EXPECT_EQ(group->rotation(), 90);
    EXPECT_EQ(group->alpha(), 0.25);
    EXPECT_FALSE(group->visible());
}

TEST_F(SkinSymbolTest, ClipFramesAndLabels)
{
    // The frames of Bar hold one, two and one shapes, and the middle one has no label, so a
    // leftover child or a wrongly carried label would show.
    loadSymbols(R"svg(
<symbol name="Bar" kind="clip">
  <frame label="empty"><shape name="a"/></frame>
  <frame><shape name="b"/><shape name="b2"/></frame>
  <frame label="full"><shape name="c"/></frame>
</symbol>
<symbol name="Spinner" kind="clip" play="true"><frame><shape name="one"/></frame><frame><shape name="two"/></frame></symbol>)svg");
    const auto bar = library->createFrameClip(QStringLiteral("Bar"));
    EXPECT_EQ(bar->totalFrames(), 3);
    // Frames count from 1, and a clip without the play attribute rests on its first frame.
    EXPECT_EQ(bar->currentFrame(), 1);
    EXPECT_FALSE(bar->isPlaying());
    EXPECT_EQ(childNames(*bar), std::vector<QString>({"a"}));
    // A label is paired with its 1-based frame number. Frame 2 has no label and adds no entry, so
    // "full" is still at 3 and not at 2.
    EXPECT_EQ(bar->currentLabels(), std::vector<FrameLabel>({{"empty", 1}, {"full", 3}}));

    struct Step
    {
        // Holds a frame number or a frame label; std::visit below hands the held type to
        // gotoAndStop, so one table covers both ways of calling it.
        std::variant<int, QString> target;
        int frame;
        std::vector<QString> shown;
        // The label in force at the frame, which may come from an earlier one: frame 2 has none of
        // its own and reports "empty" from frame 1.
        QString label;
    };
    // The steps run on one clip, each starting where the last one stopped: 1 to 2 by number, 2 to
    // 3 by label, then back from 3 to 1, which must bring "a" back.
    const std::vector<Step> steps = {
        {2, 2, {"b", "b2"}, "empty"},
        {QStringLiteral("full"), 3, {"c"}, "full"},
        {QStringLiteral("empty"), 1, {"a"}, "empty"},
    };
    for (const Step& step : steps) {
        std::visit([&](const auto& target) { bar->gotoAndStop(target); }, step.target);
        EXPECT_EQ(bar->currentFrame(), step.frame);
        // The lists must match exactly, so the children of the frame just left have to be gone
        // too.
        EXPECT_EQ(childNames(*bar), step.shown) << step.frame;
        EXPECT_EQ(bar->currentLabel(), step.label) << step.frame;
    }

    // play="true" starts playing and moves on with the stage's frames.
    const auto spinner = library->createFrameClip(QStringLiteral("Spinner"));
    EXPECT_TRUE(spinner->isPlaying());
    const auto stage = make<Stage>();
    // The clip has to be on the stage to be moved on by stage->frame().
    stage->addChild(spinner);
    stage->frame();
    EXPECT_EQ(spinner->currentFrame(), 2);
    EXPECT_EQ(childNames(*spinner), std::vector<QString>({"two"}));
    stage->frame();
    // Two stage frames take a two-frame clip from 1 to 2 and then round to 1 again.
    EXPECT_EQ(spinner->currentFrame(), 1);
    spinner->stop();
}

TEST_F(SkinSymbolTest, ButtonStatesAreContainersOfTheirContent)
{
    // The over state is left out on purpose, and the hit area reaches 5 beyond the 20x20 picture
    // on every side, so the two can be told apart by a pointer position.
    loadSymbols(R"svg(
<symbol name="Close" kind="button">
  <up><shape name="upBg"><rect width="20" height="20" fill="#D0B892"/></shape></up>
  <down><shape name="downBg"><rect width="20" height="20" fill="#756051"/></shape><shape name="mark"/></down>
  <hit><shape><rect x="-5" y="-5" width="30" height="30"/></shape></hit>
</symbol>)svg");
    const auto button = library->createButton(QStringLiteral("Close"));
    struct State
    {
        const char* what;
        std::shared_ptr<DisplayObject> object;
        std::vector<QString> names;
    };
    const std::vector<State> states = {
        {"up", button->upState(), {"upBg"}},
        {"down", button->downState(), {"downBg", "mark"}},
    };
    for (const State& state : states) {
        const auto container = std::dynamic_pointer_cast<Container>(state.object);
        // Checked before the cast result is dereferenced; a state holding its single shape
        // directly, without a container round it, would fail here.
        ASSERT_TRUE(container) << state.what;
        EXPECT_EQ(childNames(*container), state.names) << state.what;
    }
    EXPECT_EQ(button->overState(), nullptr) << "a state the file leaves out";
    ASSERT_TRUE(button->hitTestState());
    // The bounds are asked for in the hit state's own coordinates, so the button's position plays
    // no part: the rectangle is the one in the markup.
    EXPECT_EQ(button->hitTestState()->getBounds(button->hitTestState().get()), QRectF(-5, -5, 30, 30));

    // The hit state is where the button is hit.
    const auto stage = make<Stage>();
    stage->setSize(100, 100);
    stage->addChild(button);
    // Moving the button to (40, 40) puts its hit area at 35 to 65 and its visible square at 40 to
    // 60 on both axes. The point (37, 37) is therefore a hit outside the picture, and (30, 30)
    // misses both.
    button->setX(40);
    button->setY(40);
    EXPECT_EQ(stage->pointerTarget(QPointF(37, 37)).get(), button.get());
    EXPECT_NE(stage->pointerTarget(QPointF(30, 30)).get(), button.get());
}

TEST_F(SkinSymbolTest, UseBuildsANewInstanceOfTheOtherSymbol)
{
    // The picture is written before the load so that the src of Dot can find it; that src is the
    // path below face/default.
    writePicture(QStringLiteral("face/default/img/dot.png"), 2, 2, qRgb(1, 2, 3));
    // Card comes before the symbols it uses, so a use has to work whatever the order of
    // definitions, and also inside a group.
    loadSymbols(R"svg(
<symbol name="Card" kind="container">
  <use name="icon" symbol="Icon" x="8" y="9"/>
  <group name="row"><use name="dot" symbol="Dot" scalex="3"/><use name="spin" symbol="Spin"/></group>
</symbol>
<symbol name="Icon" kind="container"><shape name="glyph"><circle cx="5" cy="5" r="5"/></shape></symbol>
<symbol name="Dot" kind="bitmap" src="img/dot.png"/>
<symbol name="Spin" kind="clip"><frame/><frame/></symbol>)svg");
    // Two instances of one symbol, compared at the end to show that they share no children.
    const auto a = library->createContainer(QStringLiteral("Card"));
    const auto b = library->createContainer(QStringLiteral("Card"));
    const auto icon = child<Container>(*a, "icon");
    ASSERT_TRUE(icon);
    // The placement written on the use element lands on the instance it creates, as does the
    // scalex of "dot" below.
    EXPECT_EQ(icon->x(), 8);
    EXPECT_EQ(icon->y(), 9);
    EXPECT_TRUE(child<Shape>(*icon, "glyph"));
    const auto row = child<Container>(*a, "row");
    ASSERT_TRUE(row);
    const auto dot = child<Bitmap>(*row, "dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->scaleX(), 3);
    // The pixel comes back as RGB without alpha: qRgb(1, 2, 3) reads as 0x010203.
    EXPECT_EQ(dot->bitmapData()->getPixel(0, 0), 0x010203u);
    const auto spin = child<FrameClip>(*row, "spin");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->totalFrames(), 2);
    // The nested instances are the card's own.
    EXPECT_NE(child<Container>(*b, "icon"), icon);
    // Compares the bitmap data objects and not their pixels, which are equal; with shared data,
    // drawing into one card's picture would change the other's.
    EXPECT_NE(child<Bitmap>(*child<Container>(*b, "row"), "dot")->bitmapData(), dot->bitmapData());
}

TEST_F(SkinSymbolTest, ShapeElementsDrawWhatSvgMeans)
{
    struct Case
    {
        const char* element;
        // The expected drawing calls in the text form of commandText. "NoLine" stands for an
        // element without a stroke, and "End" closes a fill, so it is absent where nothing is
        // filled.
        const char* commands;
    };
    // Left-out attributes fall back as in SVG: black fill, no stroke, stroke width 1. For baked
    // transforms, the corner (10, 5) under translate(100 50) scale(2) becomes (20, 10) and then
    // (120, 60). For rotate(90, 5, 5) scale(3), the end (10, 0) becomes (30, 0) and then (10, 30),
    // while the stroke width 2 grows to 6.
    const std::vector<Case> cases = {
        {R"svg(<rect x="1" y="2" width="30" height="40" fill="#417A6B"/>)svg",
         "NoLine Fill#417a6b Rect1,2,30,40 End"},
        // One radius stands for both; Graphics takes the corner ellipse's full size.
        {R"svg(<rect width="30" height="40" rx="6" fill="#FFF"/>)svg",
         "NoLine Fill#ffffff RoundRect0,0,30,40,12,12 End"},
        {R"svg(<rect width="30" height="40" ry="4"/>)svg", "NoLine Fill#000000 RoundRect0,0,30,40,8,8 End"},
        {R"svg(<circle cx="5" cy="6" r="7" fill="#abc" stroke="#333333" stroke-width="2"/>)svg",
         "Line2,#333333 Fill#aabbcc Circle5,6,7 End"},
        {R"svg(<ellipse cx="10" cy="5" rx="10" ry="5" fill="#E2DDD3"/>)svg",
         "NoLine Fill#e2ddd3 Ellipse0,0,20,10 End"},
        // A line is never filled; a polyline is, and the polygon closes itself.
        {R"svg(<line x1="0" y1="1" x2="10" y2="1" stroke="#8A8580"/>)svg", "Line1,#8a8580 M0,1 L10,1"},
        {R"svg(<polyline points="0,0 10,0 10,10" fill="none" stroke="#000"/>)svg",
         "Line1,#000000 M0,0 L10,0 L10,10"},
        {R"svg(<polygon points="0 0 10 0 5 8" fill="#D0B892"/>)svg",
         "NoLine Fill#d0b892 M0,0 L10,0 L5,8 L0,0 End"},
        {R"svg(<path d="M0 0 H4 V4 Z" fill="none" stroke="#756051" stroke-width="3"/>)svg",
         "Line3,#756051 M0,0 L4,0 L4,4 L0,0"},
        {R"svg(<rect width="1" height="1" fill="none"/>)svg", "NoLine Rect0,0,1,1"},
        // Transforms are baked into the points, the first in the list applying last.
        {R"svg(<rect width="10" height="5" transform="translate(100 50) scale(2)"/>)svg",
         "NoLine Fill#000000 M100,50 L120,50 L120,60 L100,60 L100,50 End"},
        {R"svg(<rect width="10" height="5" transform="rotate(90)"/>)svg",
         "NoLine Fill#000000 M0,0 L0,10 L-5,10 L-5,0 L0,0 End"},
        {R"svg(<line x2="10" stroke="#000" stroke-width="2" transform="rotate(90, 5, 5) scale(3)"/>)svg",
         "Line6,#000000 M10,0 L10,30"},
        {R"svg(<path d="M1 2 L3 4" stroke="#000" fill="none" transform="matrix(1 0 0 1 10 20)"/>)svg",
         "Line1,#000000 M11,22 L13,24"},
        // SVG fills every element but a line unless told not to.
        {R"svg(<path d="M1 2 L3 4 L1 4" stroke="#000"/>)svg", "Line1,#000000 Fill#000000 M1,2 L3,4 L1,4 End"},
    };
    for (const Case& c : cases) {
        // Wraps the element in a complete document and loads it anew for the row, so the same
        // symbol name can be used each time.
        write(skinPath, QByteArray("<library><symbol name=\"S\" kind=\"container\"><shape name=\"s\">") +
                            c.element + "</shape></symbol></library>");
        // A row that fails to load ends the test with the library's own error text, before the
        // symbol is asked for.
        ASSERT_EQ(load(), Event::COMPLETE) << c.element << ": " << library->errorText().toStdString();
        // The container is a temporary, but child returns a shared pointer, so the shape outlives
        // it.
        const auto shape = child<Shape>(*library->createContainer(QStringLiteral("S")), "s");
        EXPECT_EQ(commandText(shape->graphics().commands()), c.commands) << c.element;
    }
}

TEST_F(SkinSymbolTest, TransformedCirclesKeepTheirShape)
{
    // The scale differs by axis, so the circle can't stay a circle: radius 10 becomes 20 across
    // and 10 down, centred on (50, 50) after the translation. That gives the bounds 30 to 70 and
    // 40 to 60.
    loadSymbols(R"svg(<symbol name="S" kind="container"><shape name="s">
<circle cx="0" cy="0" r="10" transform="translate(50 50) scale(2 1)"/></shape></symbol>)svg");
    const auto shape = child<Shape>(*library->createContainer(QStringLiteral("S")), "s");
    const QRectF bounds = shape->graphics().rect();
    EXPECT_NEAR(bounds.left(), 30, 1e-6);
    EXPECT_NEAR(bounds.right(), 70, 1e-6);
    EXPECT_NEAR(bounds.top(), 40, 1e-6);
    EXPECT_NEAR(bounds.bottom(), 60, 1e-6);
    // A point of the ellipse at 45 degrees, within a small fraction of a pixel.
    const QPointF onIt(50 + 20 * std::cos(M_PI / 4), 50 + 10 * std::sin(M_PI / 4));
    // Bounds alone would not prove the curve. A diamond through the four outermost points has the
    // same bounds, but this point, 0.2 inside the ellipse on both axes, would lie outside it.
    EXPECT_TRUE(shape->graphics().hitTest(onIt - QPointF(0.2, 0.2)));
    EXPECT_FALSE(shape->graphics().hitTest(onIt + QPointF(0.2, 0.2)));
}

TEST_F(SkinSymbolTest, GradientsFromDefsMapOntoTheShape)
{
    // The defs follow the symbol that refers to them, so references must work forward. "across"
    // relies on the default direction, left to right, while "down" sets its own.
    loadSymbols(R"svg(
<symbol name="S" kind="container">
  <shape name="linear"><rect x="10" y="20" width="100" height="50" fill="url(#across)" fill-opacity="0.5"/></shape>
  <shape name="down"><rect x="10" y="20" width="100" height="50" fill="url(#down)"/></shape>
  <shape name="radial"><circle cx="50" cy="50" r="25" fill="url(#glow)" transform="translate(10 0)"/></shape>
</symbol>
<defs>
  <linearGradient id="across">
    <stop offset="0" stop-color="#FFFFFF"/><stop offset="50%" stop-color="#417A6B" stop-opacity="0.8"/>
    <stop offset="0.25" stop-color="#000"/>
  </linearGradient>
  <linearGradient id="down" x1="0" y1="0" x2="0" y2="1"><stop offset="1" stop-color="#D0B892"/></linearGradient>
  <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="50" cy="50" r="25">
    <stop offset="0" stop-color="#FFF"/><stop offset="1" stop-color="#F7F5F0" stop-opacity="0"/>
  </radialGradient>
</defs>)svg");
    const auto symbol = library->createContainer(QStringLiteral("S"));
    // Returns the gradient by value. The shared pointer from child is gone after its line, but the
    // reference into the shape's commands holds because symbol still owns the shape.
    const auto fillOf = [&](const char* name) {
        const auto& commands = child<Shape>(*symbol, name)->graphics().commands();
        // Command 0 is the line style, so the fill is command 1; at and std::get throw if the
        // commands are of another shape.
        const auto& begin = std::get<gfx::BeginFill>(commands.at(1));
        return std::get<GradientFill>(begin.fill);
    };
    struct Case
    {
        const char* shape;
        GradientType type;
        // Where the unit gradient's start, end and a point off its axis land: bounding-box units
        // stretch the gradient with the box, as in SVG.
        QPointF start, end, side;
        std::vector<quint32> colors;
        // Fill opacity times stop opacity: 0.5 * 0.8 gives 0.4 for the second stop of "across",
        // and 0.5 where a stop sets none.
        std::vector<double> alphas;
        // Offsets scaled to 0 to 255 and rounded: 50% is 127.5 and becomes 128. The stop at 0.25
        // would be 64 but is raised to 128.
        std::vector<int> ratios;
    };
    // The box of "linear" is 100 wide and 50 high, so half its size puts the side point 50 right
    // and 25 down from (10, 20). For "down" the axis is vertical with its middle at (10, 45), and
    // the side point lies half a box width, 50, to the left.
    const std::vector<Case> cases = {
        // Offsets never go back: the third stop stays at the second's.
        {"linear",
         GradientType::Linear,
         {10, 20},
         {110, 20},
         {60, 45},
         {0xFFFFFF, 0x417A6B, 0x000000},
         {0.5, 0.4, 0.5},
         {0, 128, 128}},
        {"down", GradientType::Linear, {10, 20}, {10, 70}, {-40, 45}, {0xD0B892}, {1}, {255}},
        // User space, so only the element's own transform moves it.
        {"radial",
         GradientType::Radial,
         {35, 50},
         {85, 50},
         {60, 75},
         {0xFFFFFF, 0xF7F5F0},
         {1, 0},
         {0, 255}},
    };
    for (const Case& c : cases) {
        const GradientFill fill = fillOf(c.shape);
        EXPECT_EQ(fill.type, c.type) << c.shape;
        // Maps a point of the unit gradient through the fill's matrix and compares with a
        // tolerance, as the matrix is a product of several factors.
        const auto near = [&](const QPointF& unit, const QPointF& expected) {
            const QPointF p = fill.matrix.map(unit);
            EXPECT_NEAR(p.x(), expected.x(), 1e-6) << c.shape;
            EXPECT_NEAR(p.y(), expected.y(), 1e-6) << c.shape;
        };
        // The unit gradient runs from -819.2 to 819.2 along x. Three points that are not in line
        // fix an affine matrix completely, so a wrong scale, turn or shift can't pass.
        near({-819.2, 0}, c.start);
        near({819.2, 0}, c.end);
        near({0, 819.2}, c.side);
        EXPECT_EQ(fill.colors, c.colors) << c.shape;
        EXPECT_EQ(fill.ratios, c.ratios) << c.shape;
        // The sizes must agree before the loop indexes both lists. The values are compared with a
        // tolerance because they are products such as 0.5 * 0.8.
        ASSERT_EQ(fill.alphas.size(), c.alphas.size()) << c.shape;
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
            EXPECT_NEAR(fill.alphas[i], c.alphas[i], 1e-9) << c.shape;
    }
}

TEST_F(SkinSymbolTest, TextChildrenCarryTheirContentAndFormat)
{
    // The first field sets nearly everything and the second mostly what the first leaves out, so
    // defaults and explicit values are checked against each other.
    loadSymbols(R"svg(
<symbol name="Alert" kind="container">
  <text name="titleTxt" x="20" y="14" width="360" height="34" type="dynamic" size="22" color="#333333"
        align="center" bold="true" font="微软雅黑" leading="4" selectable="false">标题</text>
  <text name="pwd" type="input" password="true" multiline="true" wordwrap="true" autosize="left" italic="true"/>
</symbol>)svg");
    const auto alert = library->createContainer(QStringLiteral("Alert"));
    const auto title = child<TextField>(*alert, "titleTxt");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("标题"));
    EXPECT_EQ(title->x(), 20);
    EXPECT_EQ(title->y(), 14);
    EXPECT_EQ(title->width(), 360);
    EXPECT_EQ(title->height(), 34);
    EXPECT_EQ(title->type(), TextFieldType::Dynamic);
    EXPECT_FALSE(title->selectable());
    const TextFormat format = title->defaultTextFormat();
    EXPECT_EQ(format.size, 22);
    EXPECT_EQ(format.color, 0x333333u);
    EXPECT_EQ(format.align, TextFormat::Align::Center);
    EXPECT_EQ(format.bold, true);
    EXPECT_EQ(format.italic, false) << "unset fields keep the field's default";
    EXPECT_EQ(format.font, QStringLiteral("微软雅黑"));
    EXPECT_EQ(format.leading, 4);
    // The range 0 to 2 covers both characters of the title. The format must be on the text already
    // there, not just kept as the default for text added later.
    EXPECT_EQ(title->getTextFormat(0, 2).size, 22) << "the initial text takes the format";

    const auto pwd = child<TextField>(*alert, "pwd");
    ASSERT_TRUE(pwd);
    // An element without content gives an empty text.
    EXPECT_TRUE(pwd->text().isEmpty());
    EXPECT_EQ(pwd->type(), TextFieldType::Input);
    EXPECT_TRUE(pwd->displayAsPassword());
    EXPECT_TRUE(pwd->multiline());
    EXPECT_TRUE(pwd->wordWrap());
    EXPECT_EQ(pwd->autoSize(), AutoSize::Left);
    // Not set in the markup, so this is the default, unlike the title's explicit false.
    EXPECT_TRUE(pwd->selectable());
    EXPECT_EQ(pwd->defaultTextFormat().italic, true);
}

} // namespace
