/*
 * Looks up an effect by name and applies it to a display object within the constructor. The
 * caller's raw value is wrapped in Settings, which fills in defaults; a preset function turns that
 * into one bitmap filter or none, and the result becomes the target's filter list, none meaning an
 * empty list. Colour changes and reflections yield no bitmap filter, so they branch off before
 * that step and act on the target or its parent directly.
 */
#include "_public/_filters/useFilter.h"

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

#include <QHash>
#include <QtMath>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace pub {

using platform::BitmapFilter;
using platform::Value;

namespace {

// The caller's settings: a value is taken only when the name holds one.
class Settings
{
public:
    // Anything that is not an object is replaced by an empty Value, so given() is false and the
    // accessors below can be called without a check.
    explicit Settings(const Value& settings) : m_settings(settings.isObject() ? settings : Value()) {}

    bool given() const { return m_settings.isObject(); }
    // A name set to null counts as absent and gets the preset. A present value of the wrong type
    // is converted instead, so a number can come out as NaN; the presets that compare numbers
    // allow for that.
    bool has(const QString& name) const { return !value(name).isNullish(); }
    double number(const QString& name, double preset) const
    {
        return has(name) ? value(name).toNumber() : preset;
    }
    int whole(const QString& name, int preset) const { return has(name) ? value(name).toInt32() : preset; }
    quint32 color(const QString& name, quint32 preset) const
    {
        return has(name) ? value(name).toUint32() : preset;
    }
    bool flag(const QString& name, bool preset) const { return has(name) ? value(name).toBoolean() : preset; }
    // Each item converted by `convert`; the preset when the name holds no array.
    template <class T>
    std::vector<T> list(const QString& name, std::vector<T> preset, T (*convert)(const Value&)) const
    {
        const Value& v = value(name);
        // An empty array is still an array: it replaces the preset with an empty list.
        if (!v.isArray())
            return preset;
        std::vector<T> items;
        for (qsizetype i = 0; i < v.length(); ++i)
            items.push_back(convert(v.at(i)));
        return items;
    }

private:
    const Value& value(const QString& name) const { return m_settings.get(name); }

    Value m_settings;
};

// The parameters a glow and a drop shadow share.
template <class Filter> Filter glowing(const Settings& s, double alpha)
{
    Filter f;
    f.color = s.color(QStringLiteral("color"), 0);
    // The one default that differs between the two users: 0.5 for the shadow, 1 for the glow.
    f.alpha = s.number(QStringLiteral("alpha"), alpha);
    f.blurX = s.number(QStringLiteral("blurX"), 5);
    f.blurY = s.number(QStringLiteral("blurY"), 5);
    f.strength = s.number(QStringLiteral("strength"), 1);
    f.quality = s.whole(QStringLiteral("quality"), 3);
    f.inner = s.flag(QStringLiteral("inner"), false);
    f.knockout = s.flag(QStringLiteral("knockout"), false);
    return f;
}

std::optional<BitmapFilter> shadow(const Settings& s)
{
    // Without settings the empty result makes the constructor clear the target's filters. An empty
    // object counts as given and yields the shadow with its defaults.
    if (!s.given())
        return std::nullopt;
    auto f = glowing<platform::DropShadowFilter>(s, 0.5);
    f.distance = s.number(QStringLiteral("distance"), 4);
    f.angle = s.number(QStringLiteral("angle"), 45);
    return f;
}

std::optional<BitmapFilter> glow(const Settings& s)
{
    if (!s.given())
        return std::nullopt;
    return glowing<platform::GlowFilter>(s, 1);
}

std::optional<BitmapFilter> blur(const Settings& s)
{
    if (!s.given())
        return std::nullopt;
    return platform::BlurFilter{s.number(QStringLiteral("blurX"), 5), s.number(QStringLiteral("blurY"), 5),
                                s.whole(QStringLiteral("quality"), 3)};
}

std::optional<BitmapFilter> bevel(const Settings& s)
{
    platform::GradientBevelFilter f;
    // Unlike the shadow, glow and blur, a bevel without settings is still applied, with the filter
    // type's own defaults rather than those listed below.
    if (!s.given())
        return f;
    f.distance = s.number(QStringLiteral("distance"), f.distance);
    f.angle = s.number(QStringLiteral("angle"), 225);
    // Colours, alphas and ratios are overridden independently. A caller who gives only one of them
    // still gets the three-entry presets for the others, so its own list should have three entries
    // as well.
    f.colors = s.list<quint32>(QStringLiteral("colors"), {0xFFFFCC, 0xFEFE78, 0x8F8E01},
                               [](const Value& v) { return v.toUint32(); });
    f.alphas =
        s.list<double>(QStringLiteral("alphas"), {1, 0, 1}, [](const Value& v) { return v.toNumber(); });
    f.ratios =
        s.list<int>(QStringLiteral("ratios"), {0, 128, 255}, [](const Value& v) { return int(v.toInt32()); });
    f.blurX = s.number(QStringLiteral("blurX"), 8);
    f.blurY = s.number(QStringLiteral("blurY"), 8);
    f.quality = s.whole(QStringLiteral("quality"), 3);
    return f;
}

std::optional<BitmapFilter> colorMatrix(const Settings& s, const std::array<double, 20>& matrix)
{
    // "clear" switches the effect off by way of the empty result. The flag is false when there are
    // no settings, so the gray and negative effects work without any.
    if (s.flag(QStringLiteral("clear"), false))
        return std::nullopt;
    return platform::ColorMatrixFilter{matrix};
}

std::optional<BitmapFilter> gray(const Settings& s)
{
    constexpr double r = 0.3086;
    constexpr double g = 0.6094;
    constexpr double b = 0.082;
    // Each row of five holds the shares of red, green, blue and alpha, then an offset. Three equal
    // rows give the channels one common brightness, and as the weights add up to 1, white stays
    // white; pure red 255 becomes about 78.7 in all three.
    return colorMatrix(s, {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0});
}

std::optional<BitmapFilter> negative(const Settings& s)
{
    // Each colour channel becomes 255 minus itself, so 200 turns into 55; the last row keeps
    // alpha.
    return colorMatrix(s, {-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
}

// Alpha untouched, edge pixels repeated beyond the border.
BitmapFilter convolution(std::vector<double> kernel)
{
    platform::ConvolutionFilter f;
    // The kernel must hold nine values, row by row, to match this size.
    f.matrixX = f.matrixY = 3;
    f.matrix = std::move(kernel);
    return f;
}

std::optional<BitmapFilter> sharpen(const Settings& s)
{
    // The weights add up to k - 4, which is 1 for the default of 5; a larger strength raises the
    // sum as well as the contrast. The negated test below also turns away NaN.
    const double k = s.number(QStringLiteral("strength"), 5);
    if (!(k > 0))
        return std::nullopt;
    return convolution({0, -1, 0, -1, k, -1, 0, -1, 0});
}

std::optional<BitmapFilter> emboss(const Settings& s)
{
    // The default strength 4 gives k = 3, with -3 and 3 in opposite corners. The two cancel, so
    // the weights add up to 1 for any strength. Strength 1 gives k = 0 and is still applied;
    // anything lower removes the effect.
    const double k = s.number(QStringLiteral("strength"), 4) - 1;
    if (!(k >= 0))
        return std::nullopt;
    return convolution({-k, -1, 0, -1, 1, 1, 0, 1, k});
}

platform::ColorTransform colorTransform(const Settings& s)
{
    platform::ColorTransform t;
    t.greenMultiplier = s.number(QStringLiteral("greenMul"), t.greenMultiplier);
    t.redMultiplier = s.number(QStringLiteral("redMul"), t.redMultiplier);
    t.blueMultiplier = s.number(QStringLiteral("blueMul"), t.blueMultiplier);
    // The order matters. The offsets below take their presets from t as it stands now, so a named
    // offset replaces what setColor left and an absent one keeps it. Called later, setColor would
    // work over the caller's explicit offsets.
    if (s.has(QStringLiteral("color")))
        t.setColor(s.color(QStringLiteral("color"), 0));
    t.alphaMultiplier = s.number(QStringLiteral("alpha"), t.alphaMultiplier);
    t.redOffset = s.number(QStringLiteral("red"), t.redOffset);
    t.blueOffset = s.number(QStringLiteral("blue"), t.blueOffset);
    t.greenOffset = s.number(QStringLiteral("green"), t.greenOffset);
    return t;
}

using Preset = std::function<std::optional<BitmapFilter>(const Settings&)>;

const Preset* presetOf(const QString& type)
{
    // Built on the first call and never changed afterwards, which keeps the returned pointer
    // valid. SHARPEN and EDGES share one function and differ in name only.
    static const QHash<QString, Preset> presets = {
        {useFilter::SHADOW, shadow},   {useFilter::GLOW, glow},     {useFilter::BLUR, blur},
        {useFilter::BEVEL, bevel},     {useFilter::GRAY, gray},     {useFilter::NEGATIVE, negative},
        {useFilter::SHARPEN, sharpen}, {useFilter::EDGES, sharpen}, {useFilter::EMBOSS, emboss},
    };
    const auto found = presets.constFind(type);
    return found == presets.cend() ? nullptr : &*found;
}

} // namespace

useFilter::useFilter(platform::DisplayObject& target, const QString& type, const Value& settings)
{
    const Settings given(settings);
    if (const Preset* preset = presetOf(type)) {
        const std::optional<BitmapFilter> filter = (*preset)(given);
        // The whole list is replaced, so effects do not add up: applying a glow after a blur
        // leaves just the glow.
        target.setFilters(filter ? std::vector<BitmapFilter>{*filter} : std::vector<BitmapFilter>{});
    } else if (type == COLOR) {
        target.setColorTransform(colorTransform(given));
    } else if (type == REF) {
        reflect(target, settings);
    } else {
        platform::trace(QStringLiteral("error filter!"));
    }
}

void useFilter::reflect(platform::DisplayObject& target, const Value& settings) const
{
    platform::Container* parent = target.parent();
    // The reflection is added beside the target, so a target without a parent has nowhere to put
    // one.
    if (!parent)
        return;
    const Settings s(settings);
    const double alpha = s.number(QStringLiteral("alpha"), 0.6);
    // A position on the gradient's 0 to 255 scale: at the default 100 the alpha reaches 0 about
    // 39% of the way along.
    const int fadeEnd = s.whole(QStringLiteral("long"), 100);
    const double hei = s.number(QStringLiteral("hei"), 1);
    const double x = target.x();
    const double y = target.y();
    const double height = target.height();

    // Upside down, at the target's place in its parent.
    auto mirrored = std::make_shared<platform::BitmapData>(
        Value::toInt32(target.width() + x), Value::toInt32(height), platform::Transparency::Transparent, 0);
    // The negative scale flips the picture and the shift brings it back into view. For a target at
    // (20, 0) of height 40, its top left corner lands at (20, 40) and its bottom left at (20, 0).
    // The bitmap is wider by x to make room for that shift.
    mirrored->draw(target, QTransform(1, 0, 0, -1, x, height + y));

    // Fading from alpha to nothing along the way down.
    const double w = mirrored->width();
    const double h = mirrored->height() + y;
    auto fade = platform::make<platform::Shape>();
    fade->graphics().beginGradientFill(platform::GradientType::Linear, {0, 0}, {alpha, 0}, {0, fadeEnd},
                                       platform::createGradientBox(w, h, M_PI / 2, 0, h * hei));
    fade->graphics().drawRect(x, y, w, h);
    fade->graphics().endFill();
    platform::BitmapData mask(Value::toInt32(w), Value::toInt32(h), platform::Transparency::Transparent, 0);
    mask.draw(*fade);
    // Copies the picture onto itself with the mask supplying alpha. The fade is drawn in black
    // because its alpha is what counts here.
    mirrored->copyPixels(*mirrored, mirrored->rect(), QPoint(), &mask, QPoint());

    auto reflection = platform::make<platform::Bitmap>(mirrored);
    // The bitmap already contains the target's offset, so x is not set and y is the bare height.
    // With y 10 and height 40, the mirrored bottom edge is in row 10 and appears at 50, right
    // under the target.
    reflection->setY(height);
    // The bitmap is a snapshot that later changes to the target do not reach, and a further call
    // adds another reflection.
    parent->addChild(reflection);
}

} // namespace pub
