/*
 * Builds one tall scene from nearly all the drawing features, saves it as a picture and checks a
 * few pixels of the saved file. Each build function fills its own band of the 480 x 1030 stage at
 * fixed coordinates, which the checks at the end repeat as plain numbers, so moving a piece means
 * changing both. The palette is shared too: the same constants draw the scene and give the
 * expected colours. Image skins find their pictures in a global pool, which must be filled before
 * they are made and is emptied at the end. The test also counts display objects, to see that none
 * outlives the scene.
 */
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "pc/BitmapDataPool.h"
#include "pc/ImgRepeatLoader.h"
#include "pc/ImgSkinLoader.h"
#include "pc/SkinCanvas.h"
#include "platform/core/Make.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/skin/SkinReader.h"
#include "platform/skin/SymbolDomain.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"

#include <QDir>
#include <QImage>
#include <QtMath>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// The palette is plain RGB without alpha. Where a bitmap or a saved pixel needs ARGB, the code
// adds 0xFF000000 itself; without it the colour would be fully transparent.
constexpr quint32 paper = 0xF7F5F0;
constexpr quint32 ink = 0x333333;
constexpr quint32 secondary = 0x8A8580;
constexpr quint32 lines = 0xE2DDD3;
constexpr quint32 green = 0x417A6B;
constexpr quint32 sand = 0xD0B892;
constexpr quint32 brown = 0x756051;
constexpr int tileSize = 100;

TextFormat format(double size, quint32 color)
{
    TextFormat f = TextFormat::defaults();
    f.font = QStringLiteral("微软雅黑");
    f.size = size;
    f.color = color;
    return f;
}

// Adds a one-line field to the parent and returns it for further changes. The height follows the
// font size, 12 giving 20, and the text goes in after the format so that it is set in it.
std::shared_ptr<TextField> label(Container& parent, const QString& text, double x, double y, double width,
                                 double size = 12, quint32 color = secondary)
{
    auto field = parent.addChild(make<TextField>());
    field->setDefaultTextFormat(format(size, color));
    field->setX(x);
    field->setY(y);
    field->setWidth(width);
    field->setHeight(size + 8);
    field->setText(text);
    return field;
}

// A white card with a caption under it; the tile's drawing goes into the returned container.
std::shared_ptr<Container> tile(Container& root, int column, int row, const QString& caption)
{
    auto holder = root.addChild(make<Container>());
    // Tiles are 100 wide in steps of 116, so the fourth column ends at 16 + 3 * 116 + 100 = 464
    // and leaves the same margin of 16 on the right. A row step of 132 holds the tile, the 20-high
    // caption 2 below it, and a gap of 10.
    holder->setX(16 + column * 116);
    holder->setY(16 + row * 132);
    holder->graphics().beginFill(0xFFFFFF);
    holder->graphics().lineStyle(1, lines);
    holder->graphics().drawRoundRect(0, 0, tileSize, tileSize, 16);
    holder->graphics().endFill();
    label(*holder, caption, 0, tileSize + 2, tileSize);
    return holder;
}

std::shared_ptr<Shape> shape(Container& parent)
{
    return parent.addChild(make<Shape>());
}

// The bitmap starts out filled with the first colour, and the second is put on two opposite
// corners. Two cells each way are the smallest piece that repeats without a seam. Both colours are
// ARGB.
std::shared_ptr<BitmapData> checker(int cell, quint32 a, quint32 b)
{
    auto data = std::make_shared<BitmapData>(2 * cell, 2 * cell, Transparency::Opaque, a);
    data->fillRect(QRect(cell, 0, cell, cell), b);
    data->fillRect(QRect(0, cell, cell, cell), b);
    return data;
}

// A flower of circles in the accent colours, for the filter tiles.
std::shared_ptr<Shape> motif(Container& parent)
{
    // The three circles together span 22 to 78 both ways, centred in the tile, which leaves 22
    // pixels on each side for a glow or shadow to spread into. They overlap, so the later ones
    // cover the earlier.
    auto s = shape(parent);
    s->graphics().beginFill(green);
    s->graphics().drawCircle(40, 40, 18);
    s->graphics().beginFill(sand);
    s->graphics().drawCircle(60, 40, 18);
    s->graphics().beginFill(brown);
    s->graphics().drawCircle(50, 60, 18);
    s->graphics().endFill();
    return s;
}

// Takes the whole first row of tiles and the first two of the second; the clip tiles fill the rest
// of that row. One shape variable is reused, as each shape is kept by its tile once added.
void buildFills(Container& root)
{
    auto solid = tile(root, 0, 0, QStringLiteral("纯色与透明"));
    auto s = shape(*solid);
    s->graphics().beginFill(green);
    s->graphics().drawRoundRect(14, 14, 50, 50, 16);
    // The circle spans 36 to 88 and the green square 14 to 64, so the translucent sand shows both
    // over green and over the white card.
    s->graphics().beginFill(sand, 0.6);
    s->graphics().drawCircle(62, 62, 26);
    s->graphics().endFill();

    auto linear = tile(root, 1, 0, QStringLiteral("线性渐变"));
    s = shape(*linear);
    // Colours, alphas and ratios are parallel lists, with ratios from 0 to 255. The gradient box
    // has the position and size of the rectangle drawn below, turned by 45 degrees so that the
    // colours run from corner to corner.
    s->graphics().beginGradientFill(GradientType::Linear, {sand, green, brown}, {1, 1, 1}, {0, 128, 255},
                                    createGradientBox(80, 80, M_PI / 4, 10, 10));
    s->graphics().drawRoundRect(10, 10, 80, 80, 16);

    auto radial = tile(root, 2, 0, QStringLiteral("径向渐变"));
    s = shape(*radial);
    s->graphics().beginGradientFill(GradientType::Radial, {0xFFFFFF, green}, {1, 1}, {0, 255},
                                    createGradientBox(80, 80, 0, 10, 10), SpreadMethod::Pad, 0.6);
    s->graphics().drawCircle(50, 50, 40);

    auto repeated = tile(root, 3, 0, QStringLiteral("位图平铺"));
    s = shape(*repeated);
    // The 12 x 12 checker is far smaller than the rectangle, so it has to repeat, and the turn of
    // 20 degrees makes the repeats run across pixel rows.
    s->graphics().beginBitmapFill(checker(6, 0xFFFFFFFF, 0xFF000000 | sand), QTransform().rotate(20));
    s->graphics().drawRoundRect(10, 10, 80, 80, 16);

    auto clamped = tile(root, 0, 1, QStringLiteral("位图夹边"));
    // Only the four corners get a colour; the other five pixels stay white, so the smoothing
    // between neighbours is easy to see once they are enlarged.
    auto ramp = std::make_shared<BitmapData>(3, 3, Transparency::Opaque, 0xFFFFFFFF);
    ramp->setPixel32(0, 0, 0xFF000000 | green);
    ramp->setPixel32(2, 0, 0xFF000000 | sand);
    ramp->setPixel32(0, 2, 0xFF000000 | brown);
    ramp->setPixel32(2, 2, 0xFF000000 | ink);
    s = shape(*clamped);
    // The scale is applied first and the move second, so the 3 x 3 bitmap lands on 35 to 65, the
    // middle of the rectangle. In the other order the offset would be scaled as well, to 350.
    // Around the bitmap its edge pixels are carried outwards, as repeating is off.
    s->graphics().beginBitmapFill(ramp, QTransform::fromScale(10, 10) * QTransform::fromTranslate(35, 35),
                                  Repeat::No, Smoothing::On);
    s->graphics().drawRoundRect(10, 10, 80, 80, 16);

    auto strokes = tile(root, 1, 1, QStringLiteral("线条"));
    s = shape(*strokes);
    s->graphics().lineStyle(0, secondary);
    for (int i = 0; i < 5; ++i) {
        s->graphics().moveTo(10, 12 + i * 6);
        s->graphics().lineTo(90, 12 + i * 6);
    }
    s->graphics().lineStyle(3, green, 1, PixelHinting::Off, LineScaleMode::Normal, CapsStyle::Round);
    s->graphics().moveTo(14, 52);
    // The first point is the control point, which the curve only leans towards: its top is at (52
    // + 2 * 20 + 52) / 4 = 36, not 20.
    s->graphics().curveTo(50, 20, 86, 52);
    // The zigzag's corners are about 85 degrees wide, where a miter is roughly 1.5 times the line
    // width. That is well under the limit of 4, so the corners stay pointed.
    s->graphics().lineStyle(6, brown, 1, PixelHinting::Off, LineScaleMode::Normal, CapsStyle::Square,
                            JointStyle::Miter, 4);
    s->graphics().moveTo(16, 86);
    s->graphics().lineTo(36, 64);
    s->graphics().lineTo(56, 86);
    s->graphics().lineTo(76, 64);
    s->graphics().lineStyle(1.5, sand);
    s->graphics().drawCircle(84, 82, 8);
}

void buildClips(Container& root)
{
    auto masked = tile(root, 2, 1, QStringLiteral("遮罩"));
    // Ten bars of 10 cover the full height of the tile, so wherever the mask lets something
    // through there is a stripe to see.
    auto stripes = masked->addChild(make<Container>());
    for (int i = 0; i < 10; ++i) {
        auto bar = shape(*stripes);
        bar->graphics().beginFill(i % 2 ? sand : green);
        bar->graphics().drawRect(0, i * 10, tileSize, 10);
    }
    auto star = shape(*masked);
    star->graphics().beginFill(0);
    // Ten points, 36 degrees apart, alternate between radius 42 and 18 and start straight up.
    // Point 0 is at (50, 8) and point 1, at -54 degrees, is at about (60.6, 35.4). The first point
    // has to move the pen, or the outline would begin with a line from the origin.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 18 : 42;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(50 + r * std::cos(a), 50 + r * std::sin(a));
        if (i == 0)
            star->graphics().moveTo(p.x(), p.y());
        else
            star->graphics().lineTo(p.x(), p.y());
    }
    star->graphics().endFill();
    // The star sits in the same container as the stripes, so both share the tile's coordinates. It
    // serves as an outline only, and its black fill is not meant to appear.
    stripes->setMask(star);

    auto scrolled = tile(root, 3, 1, QStringLiteral("滚动窗口"));
    auto window = scrolled->addChild(make<Container>());
    window->setX(10);
    window->setY(10);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            auto cell = shape(*window);
            // Cells on the same diagonal share a colour. Each is 18 wide in a step of 20, leaving
            // a 2-pixel gap that shows the card beneath.
            cell->graphics().beginFill((row + column) % 3 == 0   ? green
                                       : (row + column) % 3 == 1 ? sand
                                                                 : brown);
            cell->graphics().drawRect(column * 20 + 1, row * 20 + 1, 18, 18);
        }
    }
    // The grid is 160 x 160, and the part from (30, 50) to (110, 130) is shown at the window's own
    // position, filling 10 to 90 of the tile. Starting at x = 30 cuts through the middle of a
    // column, so the clipping shows on the cells.
    window->setScrollRect(QRectF(30, 50, 80, 80));
}

// Fills the third and fourth rows, one tile for each filter and a last one for the colour
// transform, with the same motif in each so that the effects can be compared by eye. Settings not
// given here stay at the filters' defaults.
void buildFilters(Container& root)
{
    auto blur = tile(root, 0, 2, QStringLiteral("模糊"));
    motif(*blur)->setFilters({BlurFilter{6, 6, 2}});

    auto glow = tile(root, 1, 2, QStringLiteral("外发光"));
    GlowFilter outer;
    outer.color = green;
    outer.blurX = outer.blurY = 10;
    motif(*glow)->setFilters({outer});

    auto innerGlow = tile(root, 2, 2, QStringLiteral("内发光"));
    GlowFilter inner;
    inner.color = 0xFFFFFF;
    inner.blurX = inner.blurY = 10;
    inner.inner = true;
    motif(*innerGlow)->setFilters({inner});

    auto shadow = tile(root, 3, 2, QStringLiteral("投影"));
    DropShadowFilter drop;
    drop.distance = 6;
    drop.alpha = 0.5;
    drop.blurX = drop.blurY = 6;
    motif(*shadow)->setFilters({drop});

    auto bevel = tile(root, 0, 3, QStringLiteral("斜角"));
    BevelFilter bevelFilter;
    bevelFilter.distance = 3;
    bevelFilter.blurX = bevelFilter.blurY = 4;
    bevelFilter.shadowAlpha = 0.6;
    motif(*bevel)->setFilters({bevelFilter});

    auto gray = tile(root, 1, 3, QStringLiteral("颜色矩阵"));
    ColorMatrixFilter grayscale;
    // The same weights in all three colour rows give equal channels, which is grey. They add up to
    // 1, so white stays white; the green accent (65, 122, 107) becomes about 103. The last row
    // passes alpha on.
    grayscale.matrix = {0.3, 0.59, 0.11, 0, 0, //
                        0.3, 0.59, 0.11, 0, 0, //
                        0.3, 0.59, 0.11, 0, 0, //
                        0,   0,    0,    1, 0};
    motif(*gray)->setFilters({grayscale});

    auto convolution = tile(root, 2, 3, QStringLiteral("卷积浮雕"));
    ConvolutionFilter emboss;
    emboss.matrixX = emboss.matrixY = 3;
    // The nine weights add up to 1, so with a divisor of 1 flat areas keep their colour. The
    // negative weights at the top left and positive ones at the bottom right change only pixels
    // near an edge.
    emboss.matrix = {-2, -1, 0, -1, 1, 1, 0, 1, 2};
    motif(*convolution)->setFilters({emboss});

    auto tinted = tile(root, 3, 3, QStringLiteral("色彩变换"));
    auto left = motif(*tinted);
    ColorTransform tint;
    // Setting the colour replaces all three accents by one brown, so the circles merge into a
    // single silhouette; the alpha multiplier then thins it.
    tint.setColor(brown);
    tint.alphaMultiplier = 0.7;
    left->setColorTransform(tint);
    // The checker is only 4 x 4 pixels. Scaled by 6 it becomes 24 x 24 and shows how smoothing
    // treats an enlarged bitmap under a small rotation.
    auto bitmap = tinted->addChild(
        make<Bitmap>(checker(2, 0xFF000000 | green, 0xFFFFFFFF), PixelSnapping::Auto, Smoothing::On));
    bitmap->setX(66);
    bitmap->setY(66);
    bitmap->setScaleX(6);
    bitmap->setScaleY(6);
    bitmap->setRotation(10);
}

// The fields that the test returns to for focus and checks. The pointers share ownership, so they
// have to be gone before the display objects are counted at the end.
struct TextFields
{
    std::shared_ptr<TextField> dynamic;
    std::shared_ptr<TextField> input;
    std::shared_ptr<TextField> password;
};

// The card takes y = 548 to 784, between the last captions, which end at 534, and the skin row at
// 808. Positions of the fields are relative to the card.
TextFields buildText(Container& root)
{
    auto card = root.addChild(make<Container>());
    card->setX(16);
    card->setY(548);
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().lineStyle(1, lines);
    card->graphics().drawRoundRect(0, 0, 448, 236, 16);

    TextFields fields;
    label(*card, QStringLiteral("动态文本"), 16, 12, 120);
    fields.dynamic = card->addChild(make<TextField>());
    fields.dynamic->setDefaultTextFormat(format(18, ink));
    // The 41 characters at size 18 need about 738 pixels and the field has 416, so the text has to
    // wrap, and it contains no space to break at.
    fields.dynamic->setWordWrap(true);
    fields.dynamic->setMultiline(true);
    fields.dynamic->setX(16);
    fields.dynamic->setY(32);
    fields.dynamic->setWidth(416);
    fields.dynamic->setHeight(60);
    fields.dynamic->setText(QStringLiteral("今天是农历十一月廿六，宜整理笔记、出行、会友。"
                                           "长文本在汉字之间换行，不必等到空格。"));

    label(*card, QStringLiteral("输入框"), 16, 100, 120);
    fields.input = card->addChild(make<TextField>());
    fields.input->setType(TextFieldType::Input);
    fields.input->setDefaultTextFormat(format(18, ink));
    fields.input->setBorder(true);
    fields.input->setBorderColor(sand);
    fields.input->setBackground(true);
    fields.input->setBackgroundColor(paper);
    fields.input->setX(16);
    fields.input->setY(120);
    fields.input->setWidth(416);
    fields.input->setHeight(30);
    fields.input->setText(QStringLiteral("记事标题：周末去植物园"));

    label(*card, QStringLiteral("密码框"), 16, 160, 120);
    fields.password = card->addChild(make<TextField>());
    // Masking concerns only what is drawn: the test later expects the field to return the text as
    // it was set.
    fields.password->setType(TextFieldType::Input);
    fields.password->setDisplayAsPassword(true);
    fields.password->setDefaultTextFormat(format(18, ink));
    fields.password->setBorder(true);
    fields.password->setBorderColor(lines);
    fields.password->setX(16);
    fields.password->setY(180);
    fields.password->setWidth(416);
    fields.password->setHeight(30);
    fields.password->setText(QStringLiteral("密码mima2024"));

    // A glow on a field too: the filters work on text as on shapes.
    GlowFilter glow;
    glow.color = sand;
    glow.blurX = glow.blurY = 6;
    label(*card, QStringLiteral("发光的标题"), 300, 8, 140, 16, green)->setFilters({glow});
    return fields;
}

// Skin-library symbols as the app uses them: a container with named parts, a clip on its second frame,
// a state button (showing its over face, as under the pointer).
const char* const gallerySkin = R"skin(<library>
  <defs><linearGradient id="btn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5A9584"/>
    <stop offset="1" stop-color="#417A6B"/></linearGradient></defs>
  <symbol name="NoteCard" kind="container" scale9="10 10 120 50">
    <shape name="bg"><rect x="0" y="0" width="140" height="70" rx="8" fill="#FFFFFF" stroke="#D0B892"/></shape>
    <shape name="bar"><rect x="10" y="12" width="6" height="46" rx="3" fill="#417A6B"/></shape>
    <text name="titleTxt" x="22" y="10" width="110" height="26" size="16" color="#333333">周会</text>
    <text name="timeTxt" x="22" y="38" width="110" height="22" size="13" color="#8A8580">09:30-10:00</text>
  </symbol>
  <symbol name="LoadBar" kind="clip">
    <frame label="a"><shape><circle cx="30" cy="30" r="24" fill="#E2DDD3"/></shape></frame>
    <frame label="b"><shape><circle cx="30" cy="30" r="24" fill="#D0B892"/>
      <path d="M30 6 Q54 6 54 30 L30 30 Z" fill="#756051"/></shape></frame>
  </symbol>
  <symbol name="OkBtn" kind="button">
    <up><shape><rect x="0" y="0" width="120" height="44" rx="8" fill="#417A6B"/></shape></up>
    <over><shape><rect x="0" y="0" width="120" height="44" rx="8" fill="url(#btn)"/></shape>
      <text x="0" y="9" width="120" height="28" size="17" color="#FFFFFF" align="center">确定</text></over>
    <down><shape><rect x="0" y="0" width="120" height="44" rx="8" fill="#2F5C50"/></shape></down>
    <hit><shape><rect x="0" y="0" width="120" height="44" fill="#000000"/></shape></hit>
  </symbol>
</library>)skin";

// Reads the symbol library from the text above and puts one symbol of each kind on the stage. The
// domain is local and ends with this function, while the objects made from it live on as children
// of the stage.
void buildSkinRow(Stage& stage)
{
    const SymbolDomain domain(
        SkinReader::read(QByteArray(gallerySkin), QStringLiteral("gallery.xml"), QDir::tempPath()));
    auto card = domain.createContainer(QStringLiteral("NoteCard"));
    card->setX(16);
    card->setY(808);
    // The symbol is 140 wide and its scale grid leaves 10 at each side, so the 120 between them
    // stretches to 160 while the rounded corners keep their shape.
    card->setWidth(180);
    stage.addChild(card);
    auto clip = domain.createFrameClip(QStringLiteral("LoadBar"));
    clip->gotoAndStop(2);
    clip->setX(220);
    clip->setY(812);
    stage.addChild(clip);
    auto button = domain.createButton(QStringLiteral("OkBtn"));
    button->setX(320);
    button->setY(820);
    stage.addChild(button);
    // The button covers 320 to 440 by 820 to 864, so this point is inside its hit area. The move
    // has to come after the button is on the stage, as it is what brings up the over face.
    stage.pointerMove(QPointF(380, 840));
}

// A picture drawn from a shape, for the image skins' pool.
std::shared_ptr<BitmapData> picture(int width, int height, const std::function<void(Graphics&)>& draw)
{
    auto shape = make<Shape>();
    draw(shape->graphics());
    auto data = std::make_shared<BitmapData>(width, height, Transparency::Transparent, 0);
    data->draw(*shape);
    return data;
}

// Image skins as the toolkit's style configuration names them, their pictures already in the pool: a
// nine-slice card stretched wide (its corner dots keep their size), a tiled frame, and a composite of
// that card with a badge in its top-right corner and a bar along its bottom.
void buildImageSkinRow(Stage& stage)
{
    // The pool is a single instance for the whole program. The names pushed here must be the ones
    // used in the skin strings below, and must be in place before the skins are made.
    pc::BitmapDataPool& pool = pc::BitmapDataPool::getInstance();
    pool.push(
        QStringLiteral("card.png"), picture(40, 40, [](Graphics& g) {
            g.beginFill(0xFFFFFF);
            // A 2-wide outline centred on an edge at 1 and 39 covers exactly 0 to 40, so none of
            // it is cut off.
            g.lineStyle(2, sand);
            g.drawRoundRect(1, 1, 38, 38, 16);
            // Called without arguments this ends the outline, so the dots are drawn as plain
            // fills.
            g.lineStyle();
            // A dot centred at 8 with radius 3 reaches 11 and stays inside the 12-pixel corner
            // that the nine-slice leaves unscaled: 12 + 16 + 12 = 40.
            for (const QPointF& corner : {QPointF(8, 8), QPointF(32, 8), QPointF(8, 32), QPointF(32, 32)}) {
                g.beginFill(green);
                g.drawCircle(corner.x(), corner.y(), 3);
            }
        }));
    pool.push(QStringLiteral("tile.png"), picture(24, 24, [](Graphics& g) {
                  g.beginFill(brown);
                  g.drawRect(0, 0, 24, 24);
                  g.beginFill(sand);
                  g.drawRect(4, 4, 16, 16);
                  g.beginFill(0xFFFFFF);
                  g.drawCircle(12, 12, 4);
              }));
    pool.push(QStringLiteral("badge.png"), picture(20, 20, [](Graphics& g) {
                  g.beginFill(green);
                  g.drawCircle(10, 10, 10);
                  g.beginFill(0xFFFFFF);
                  g.drawRect(9, 4, 2, 12);
                  g.drawRect(4, 9, 12, 2);
              }));
    pool.push(QStringLiteral("bar.png"), picture(8, 8, [](Graphics& g) {
                  g.beginFill(lines);
                  g.drawRect(0, 0, 8, 8);
                  g.beginFill(secondary);
                  g.drawRect(0, 3, 8, 2);
              }));

    const QString folder = QStringLiteral("skin/default/img/");
    const auto place = [&stage](const std::shared_ptr<DisplayObject>& skin, double x,
                                const QString& caption) {
        // Each skin is 72 high, so it ends at 988 and its caption at 1000 to 1020 still fits the
        // stage. The columns are 154 apart for skins 140 wide.
        skin->setX(x);
        skin->setY(916);
        stage.addChild(skin);
        label(stage, caption, x, 1000, 140);
    };
    auto nine = make<pc::ImgSkinLoader>(QStringLiteral("card.png|img(140,72)|9(12,12,16,16)"), folder);
    place(nine, 16, QStringLiteral("九宫格图片皮肤"));
    auto tiled = make<pc::ImgRepeatLoader>(QStringLiteral("tile.png|img(140,72)|r(8,8,8,8)"), folder);
    place(tiled, 170, QStringLiteral("平铺图片皮肤"));
    const QStringList parts = {QStringLiteral("card.png|img(140,72)|9(12,12,16,16)"),
                               QStringLiteral("badge.png|img|TR(6,6)"),
                               QStringLiteral("bar.png|img|fill(12,58,12,8)")};
    // The first entry is loaded on its own as the base skin, and the full list, with that entry
    // still in it, is passed as well.
    auto composite = make<pc::SkinCanvas>(parts, pub::Skin::librarys().loadImgSkin(parts.front()));
    place(composite, 324, QStringLiteral("组合皮肤"));
}

// Tells whether some pixel differs from the background by more than 80 in both red and green; blue
// is ignored. Against the paper colour the dark ink differs by about 196, but the sand border by
// only 39 and 61 and the white card by about 10, so a field with nothing but its frame does not
// count as inked. The area must lie inside the image, and an empty one gives false.
bool inked(const QImage& image, const QRectF& area, quint32 background)
{
    for (int y = int(area.top()); y < int(area.bottom()); ++y) {
        for (int x = int(area.left()); x < int(area.right()); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - qRed(background)) > 80 && qAbs(qGreen(p) - qGreen(background)) > 80)
                return true;
        }
    }
    return false;
}

// One scene with every fill kind, lines, a mask, a scroll rectangle, each filter, a colour transform, a
// bitmap, each kind of text field, skin-library symbols and the toolkit's image skins, written to
// artifacts/gallery.png beside the test program for a person to look at.
TEST(GalleryTest, DrawsEveryKindOfDrawingIntoOnePicture)
{
    // Taken before the stage exists. The inner block destroys the stage and the field pointers
    // before the count is compared, so something still holding a display object shows up as a
    // higher number.
    const int baseline = DisplayObject::liveCount();
    {
        HeadlessStage headless(QSize(480, 1030));
        Stage& stage = headless.stage();
        stage.graphics().beginFill(paper);
        stage.graphics().drawRect(0, 0, 480, 1030);
        buildFills(stage);
        buildClips(stage);
        buildFilters(stage);
        const TextFields fields = buildText(stage);
        buildSkinRow(stage);
        buildImageSkinRow(stage);
        // The tiled and composite skins draw in the render of the frames that follow.
        headless.frames(3);
        stage.setFocus(fields.input.get());
        // Start and end are equal, so nothing is selected and the insertion point stands after the
        // last character.
        fields.input->setSelection(fields.input->length(), fields.input->length());

        ASSERT_TRUE(headless.screenshot(QStringLiteral("gallery.png")));
        // The checks use the file read back from disk, so they cover the saving as well as the
        // drawing.
        const QImage saved(QDir(HeadlessStage::artifactsFolder()).filePath(QStringLiteral("gallery.png")));
        ASSERT_EQ(saved.size(), QSize(480, 1030));
        // This corner is outside all tiles, so it shows the bare background at full alpha.
        EXPECT_EQ(saved.pixel(2, 2), 0xFF000000 | paper);
        for (const auto& field : {fields.dynamic, fields.input, fields.password}) {
            SCOPED_TRACE(field->text().toStdString());
            // The bounds are needed in stage coordinates, not the card's, because they index
            // pixels of the whole picture.
            EXPECT_TRUE(inked(saved, field->getBounds(nullptr), paper)) << "the text is drawn";
        }
        EXPECT_EQ(fields.password->text(), QStringLiteral("密码mima2024"));
        // A corner dot of the nine-slice card at its own size, the tiled frame's brown border.
        EXPECT_EQ(QColor(saved.pixel(16 + 8, 916 + 8)).rgb() & 0xFFFFFF, green);
        EXPECT_EQ(QColor(saved.pixel(16 + 140 - 8, 916 + 72 - 8)).rgb() & 0xFFFFFF, green);
        EXPECT_EQ(QColor(saved.pixel(170 + 1, 916 + 1)).rgb() & 0xFFFFFF, brown);
        // The pool outlives this test and would otherwise keep the four pictures under their names
        // for whatever runs next in the same program.
        pc::BitmapDataPool::getInstance().clear();
    }
    EXPECT_EQ(DisplayObject::liveCount(), baseline);
}

} // namespace
