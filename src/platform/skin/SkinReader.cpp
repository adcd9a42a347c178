/*
 * Parses the XML of a skin library into symbol definitions and stops with an Error, naming file
 * and line, at the first thing it does not accept. Gradients are collected in a first pass and
 * symbols in a second, so a fill may name a gradient defined further down. While symbols are read,
 * each <use> is only noted; once all symbols are known, the notes are checked for missing targets,
 * sounds, circles and deep nesting. Shapes become Graphics commands with their transforms already
 * worked in, and pictures are decoded on the spot.
 */
#include "platform/skin/SkinReader.h"

#include "platform/core/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/io/Paths.h"
#include "platform/skin/CommandList.h"
#include "platform/skin/PathData.h"
#include "platform/skin/SvgScanner.h"

#include <QHash>
#include <QTransform>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <pugixml.hpp>

namespace platform {

namespace {

// The unit gradient of Graphics runs from -819.2 to 819.2.
constexpr double gradientHalf = 819.2;

// One colour stop. readDefs keeps offset and opacity within 0 to 1 and the offsets in rising
// order; the colour is 0xRRGGBB.
struct Stop
{
    double offset = 0;
    quint32 color = 0;
    double opacity = 1;
};

struct Gradient
{
    GradientType type = GradientType::Linear;
    // When true, the coordinates are fractions of the box of the shape being filled; when false,
    // they are in the shape's own coordinates. gradientFill makes the difference.
    bool boundingBox = true;
    // Linear: the line from start to end; radial: the centre and the radius in start.x.
    QPointF start;
    QPointF end;
    // Set for radial gradients only, and never negative: readDefs refuses that.
    double radius = 0;
    // From gradientTransform. It acts on the gradient's own coordinates, before they are stretched
    // onto a bounding box.
    QTransform transform;
    std::vector<Stop> stops;
};

// A note that the symbol `from` shows the symbol `target`. It is kept until the end of the file
// because the target may be defined later, with the line for the error text.
struct UseReference
{
    QString from;
    QString target;
    int line = 0;
};

// Deeper nesting of elements, or of symbols in symbols, is refused rather than followed.
constexpr int maxDepth = 64;

bool named(const pugi::xml_node& node, const char* name)
{
    // The whole name must match, including upper and lower case. Nodes without a name have an
    // empty one in pugixml, so the comparison gets a valid string.
    return std::strcmp(node.name(), name) == 0;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Reads one file, once: run moves the collected symbols out at the end. Each failure is thrown as
// an Error, so no partial result reaches the caller.
class Reader
{
public:
    Reader(const QByteArray& bytes, const QString& fileName, const QString& pictureFolder)
        : m_bytes(bytes), m_fileName(fileName), m_pictureFolder(pictureFolder)
    {
        // Notes where each line ends, in rising order, so that lineAt can turn a byte offset into
        // a line number with a binary search.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n')
                m_lineEnds.push_back(i);
        }
    }

    std::vector<SymbolDefinition> run()
    {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(
            m_bytes.constData(), std::size_t(m_bytes.size()), pugi::parse_default, pugi::encoding_utf8);
        // There is no node to point at when parsing fails, so the line comes from the parser's own
        // offset.
        if (!parsed)
            throw Error(located(lineAt(parsed.offset),
                                QStringLiteral("damaged XML (%1)").arg(text(parsed.description()))));

        pugi::xml_node library;
        for (const pugi::xml_node& node : document.children()) {
            if (node.type() != pugi::node_element)
                continue;
            // The second condition refuses a second root element, which pugixml itself would
            // accept.
            if (!named(node, "library") || library)
                fail(node, QStringLiteral("unknown element <%1>; a skin library is one <library>")
                               .arg(text(node.name())));
            library = node;
        }
        if (!library)
            throw Error(located(1, QStringLiteral("no <library> element")));

        // Gradients may be defined after the symbols that use them.
        for (const pugi::xml_node& node : library.children()) {
            // Text between the elements is skipped without an error.
            if (node.type() != pugi::node_element)
                continue;
            if (named(node, "defs"))
                readDefs(node);
            else if (!named(node, "symbol"))
                fail(node, QStringLiteral("unknown element <%1>").arg(text(node.name())));
        }
        // The pass above has refused every other element name, so only symbols are left to read.
        for (const pugi::xml_node& node : library.children("symbol"))
            readSymbol(node);
        // Has to wait until all symbols are in the list, since a <use> may name one that comes
        // later in the file.
        checkReferences();
        return std::move(m_symbols);
    }

private:
    // Lines -------------------------------------------------------------------------------------------

    int lineAt(std::ptrdiff_t offset) const
    {
        if (offset < 0)
            return 0;
        return int(std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), qsizetype(offset)) -
                   m_lineEnds.begin()) +
               1;
    }
    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

    QString located(int line, const QString& what) const
    {
        return QStringLiteral("%1:%2: %3").arg(m_fileName).arg(line).arg(what);
    }
    // Marked noreturn, so that functions with a result can end in a call to it without a return
    // statement.
    [[noreturn]] void fail(const pugi::xml_node& node, const QString& what) const
    {
        throw Error(located(lineOf(node), what));
    }

    // Attribute values -------------------------------------------------------------------------------

    std::optional<QString> attribute(const pugi::xml_node& node, const char* name) const
    {
        const pugi::xml_attribute a = node.attribute(name);
        // A missing attribute gives nullopt and an empty one an empty string. Callers rely on the
        // difference: the first takes the default, the second is checked as a value.
        if (!a)
            return std::nullopt;
        return text(a.value());
    }

    QString required(const pugi::xml_node& node, const char* name) const
    {
        const std::optional<QString> value = attribute(node, name);
        // A blank value counts as missing. The value handed back is not trimmed, though, so
        // callers see the text as written.
        if (!value || value->trimmed().isEmpty())
            fail(node, QStringLiteral("<%1> needs the attribute %2").arg(text(node.name()), text(name)));
        return *value;
    }

    [[noreturn]] void badValue(const pugi::xml_node& node, const char* name, const QString& value) const
    {
        fail(node, QStringLiteral("bad value \"%1\" of the attribute %2").arg(value, text(name)));
    }

    // The fallback is for a missing attribute only. A value that is there must be exactly one
    // number: "5 6" or an empty text is an error, not a reason to use the fallback.
    double number(const pugi::xml_node& node, const char* name, double fallback) const
    {
        const std::optional<QString> value = attribute(node, name);
        if (!value)
            return fallback;
        const std::optional<std::vector<double>> numbers = SvgScanner::numbers(*value);
        if (!numbers || numbers->size() != 1)
            badValue(node, name, *value);
        return numbers->front();
    }

    double length(const pugi::xml_node& node, const char* name, double fallback) const
    {
        const double value = number(node, name, fallback);
        // Zero is allowed. The raw attribute text goes into the message, so the user sees the
        // value as it was typed.
        if (value < 0)
            badValue(node, name, text(node.attribute(name).value()));
        return value;
    }

    // A number or a percentage, as a fraction of one for percentages.
    double fraction(const pugi::xml_node& node, const char* name, double fallback) const
    {
        const std::optional<QString> value = attribute(node, name);
        if (!value)
            return fallback;
        SvgScanner scanner(*value);
        scanner.skipSpaces();
        const std::optional<double> result = scanner.fraction();
        scanner.skipSpaces();
        // The whole text must be used up, apart from spaces at either end, so a value with
        // something after the number is refused.
        if (!result || !scanner.atEnd())
            badValue(node, name, *value);
        return *result;
    }

    // Takes the two words exactly as spelled here; "True", "1" or a word with spaces around it is
    // an error.
    bool boolean(const pugi::xml_node& node, const char* name, bool fallback) const
    {
        const std::optional<QString> value = attribute(node, name);
        if (!value)
            return fallback;
        if (*value == QLatin1String("true"))
            return true;
        if (*value == QLatin1String("false"))
            return false;
        badValue(node, name, *value);
    }

    // Maps a fixed set of words to values, with T taken from the fallback. A missing attribute
    // gives the fallback, while an unknown word is an error, so a misspelt setting never passes
    // silently.
    template <class T>
    T choice(const pugi::xml_node& node, const char* name, T fallback,
             std::initializer_list<std::pair<const char*, T>> choices) const
    {
        const std::optional<QString> value = attribute(node, name);
        if (!value)
            return fallback;
        for (const auto& [word, result] : choices) {
            if (*value == QLatin1String(word))
                return result;
        }
        badValue(node, name, *value);
    }

    // "#RGB" or "#RRGGBB".
    std::optional<quint32> parseColor(const QString& value) const
    {
        // The sizes 4 and 7 include the "#" sign. Anything else gives nullopt, and the caller
        // words the error, since only it knows the node.
        if (!value.startsWith(QLatin1Char('#')) || (value.size() != 4 && value.size() != 7))
            return std::nullopt;
        const QString digits = value.mid(1);
        if (!std::all_of(digits.begin(), digits.end(),
                         [](QChar c) { return std::isxdigit(c.unicode()) && c.unicode() < 128; }))
            return std::nullopt;
        const uint rgb = digits.toUInt(nullptr, 16);
        if (digits.size() == 6)
            return rgb;
        // Each short digit is doubled by the factor 0x11: "#F80" has the digits F, 8 and 0, which
        // become FF, 88 and 00, so the result is 0xFF8800.
        const uint r = (rgb >> 8) & 0xF;
        const uint g = (rgb >> 4) & 0xF;
        const uint b = rgb & 0xF;
        return (r * 0x11) << 16 | (g * 0x11) << 8 | b * 0x11;
    }

    quint32 color(const pugi::xml_node& node, const char* name, quint32 fallback) const
    {
        const std::optional<QString> value = attribute(node, name);
        if (!value)
            return fallback;
        const std::optional<quint32> result = parseColor(value->trimmed());
        if (!result)
            badValue(node, name, *value);
        return *result;
    }

    QTransform transform(const pugi::xml_node& node, const char* name) const
    {
        const std::optional<QString> value = attribute(node, name);
        if (!value)
            return {};
        SvgScanner scanner(*value);
        // Starts as the identity, which is also the result for an empty list. "translate(10)
        // scale(2)" takes x = 1 to 12: doubled to 2 first, then moved by 10.
        QTransform total;
        scanner.skipSpaces();
        while (!scanner.atEnd()) {
            QString function;
            while (scanner.peek().isLetter())
                function += scanner.take();
            scanner.skipSpaces();
            // The bracket must follow the name, with nothing but spaces between them.
            if (scanner.take() != QLatin1Char('('))
                badValue(node, name, *value);
            std::vector<double> args;
            scanner.skipSpaces();
            while (scanner.peek() != QLatin1Char(')')) {
                const std::optional<double> arg = scanner.number();
                if (!arg)
                    badValue(node, name, *value);
                args.push_back(*arg);
                scanner.skipSeparators();
            }
            scanner.take();
            const std::size_t n = args.size();
            QTransform item;
            if (function == QLatin1String("translate") && (n == 1 || n == 2)) {
                // A single number moves along x only.
                item = QTransform::fromTranslate(args[0], n == 2 ? args[1] : 0);
            } else if (function == QLatin1String("scale") && (n == 1 || n == 2)) {
                // A single number scales both axes alike.
                item = QTransform::fromScale(args[0], n == 2 ? args[1] : args[0]);
            } else if (function == QLatin1String("rotate") && (n == 1 || n == 3)) {
                const double cx = n == 3 ? args[1] : 0;
                const double cy = n == 3 ? args[2] : 0;
                // QTransform's own calls put each new step in front of the earlier ones, so a
                // point is moved by (-cx, -cy), rotated and moved back. The centre stays in place:
                // "rotate(90 10 10)" leaves (10, 10) where it is.
                item.translate(cx, cy);
                item.rotate(args[0]);
                item.translate(-cx, -cy);
            } else if (function == QLatin1String("matrix") && n == 6) {
                // The six numbers of an SVG matrix come in the order this constructor takes them:
                // four for the linear part, then the shift in x and y.
                item = QTransform(args[0], args[1], args[2], args[3], args[4], args[5]);
            } else {
                // Reached for an unknown function and for a known one with the wrong count of
                // numbers. SVG's skewX and skewY end here too.
                badValue(node, name, *value);
            }
            // The first in the list is the outermost: it applies last.
            total = item * total;
            scanner.skipSeparators();
        }
        return total;
    }

    // Gradients -------------------------------------------------------------------------------------

    void readDefs(const pugi::xml_node& defs)
    {
        for (const pugi::xml_node& node : defs.children()) {
            if (node.type() != pugi::node_element)
                continue;
            const bool linear = named(node, "linearGradient");
            if (!linear && !named(node, "radialGradient"))
                fail(node, QStringLiteral("unknown element <%1> in <defs>").arg(text(node.name())));
            const QString id = required(node, "id");
            // The table is shared by all <defs> of the file, so ids must be unique across them.
            if (m_gradients.contains(id))
                fail(node, QStringLiteral("the gradient \"%1\" is defined twice").arg(id));
            Gradient gradient;
            gradient.boundingBox =
                choice(node, "gradientUnits", true, {{"objectBoundingBox", true}, {"userSpaceOnUse", false}});
            gradient.transform = transform(node, "gradientTransform");
            if (linear) {
                gradient.type = GradientType::Linear;
                // Without coordinates the line runs from (0, 0) to (1, 0), which is left to right
                // across the shape's box.
                gradient.start = QPointF(fraction(node, "x1", 0), fraction(node, "y1", 0));
                gradient.end = QPointF(fraction(node, "x2", 1), fraction(node, "y2", 0));
            } else {
                gradient.type = GradientType::Radial;
                gradient.start = QPointF(fraction(node, "cx", 0.5), fraction(node, "cy", 0.5));
                gradient.radius = fraction(node, "r", 0.5);
                // Checked here because fraction, unlike length, lets negative values through.
                if (gradient.radius < 0)
                    badValue(node, "r", text(node.attribute("r").value()));
            }
            // The highest offset so far. Stops at 0.6 and then 0.3 become 0.6 and 0.6, a hard
            // change of colour at that place.
            double last = 0;
            for (const pugi::xml_node& stopNode : node.children()) {
                if (stopNode.type() != pugi::node_element)
                    continue;
                if (!named(stopNode, "stop"))
                    fail(stopNode,
                         QStringLiteral("unknown element <%1> in a gradient").arg(text(stopNode.name())));
                Stop stop;
                // Offsets never go back, as in SVG.
                stop.offset = std::max(last, std::clamp(fraction(stopNode, "offset", 0), 0.0, 1.0));
                last = stop.offset;
                stop.color = color(stopNode, "stop-color", 0x000000);
                stop.opacity = std::clamp(number(stopNode, "stop-opacity", 1), 0.0, 1.0);
                gradient.stops.push_back(stop);
            }
            // gradientFill would otherwise build a fill with empty colour, alpha and ratio lists.
            if (gradient.stops.empty())
                fail(node, QStringLiteral("the gradient \"%1\" has no <stop>").arg(id));
            m_gradients.insert(id, gradient);
        }
    }

    // Turns a gradient into a fill for one shape. `box` is the shape's extent before
    // shapeTransform, and `opacity` is the fill-opacity of the shape, which multiplies into each
    // stop.
    GradientFill gradientFill(const Gradient& gradient, double opacity, const QRectF& box,
                              const QTransform& shapeTransform) const
    {
        GradientFill fill;
        fill.type = gradient.type;
        for (const Stop& stop : gradient.stops) {
            fill.colors.push_back(stop.color);
            fill.alphas.push_back(stop.opacity * opacity);
            // Graphics counts ratios from 0 to 255, so an offset of 0.5 is 127.5 and rounds to
            // 128.
            fill.ratios.push_back(int(std::lround(stop.offset * 255)));
        }
        // The unit gradient onto the gradient's own line or circle.
        QTransform unit;
        if (gradient.type == GradientType::Linear) {
            // The unit gradient is centred on the origin and 1638.4 long, so it is scaled to the
            // length of the line, turned to its angle and moved to its middle. For a line from (0,
            // 0) to (1, 0) the scale is 1 / 1638.4 and the middle (0.5, 0), so -819.2 lands on 0
            // and 819.2 on 1.
            const QPointF d = gradient.end - gradient.start;
            const double scale = std::hypot(d.x(), d.y()) / (2 * gradientHalf);
            const double angle = std::atan2(d.y(), d.x());
            const QPointF middle = (gradient.start + gradient.end) / 2;
            unit = QTransform(scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle),
                              scale * std::cos(angle), middle.x(), middle.y());
        } else {
            // Brings the edge of the unit circle onto the radius: with r = 0.5, the distance 819.2
            // becomes 0.5.
            const double scale = gradient.radius / gradientHalf;
            unit = QTransform(scale, 0, 0, scale, gradient.start.x(), gradient.start.y());
        }
        // Stretches the unit square onto the box, so (0, 0) is its top left corner and (1, 1) its
        // bottom right one. In a box that is not square, a radial gradient becomes an ellipse.
        const QTransform units = gradient.boundingBox
                                     ? QTransform(box.width(), 0, 0, box.height(), box.x(), box.y())
                                     : QTransform();
        // Applied from left to right: unit gradient, gradientTransform, box, and last the
        // transform of the shape. Another order would, for instance, apply gradientTransform in
        // pixels instead of fractions of the box.
        fill.matrix = unit * gradient.transform * units * shapeTransform;
        return fill;
    }

    // Shapes --------------------------------------------------------------------------------------------

    std::vector<GraphicsCommand> geometry(const pugi::xml_node& node) const
    {
        // The outline in the element's own coordinates, without transform, fill or line; readShape
        // adds those.
        std::vector<GraphicsCommand> out;
        if (named(node, "rect")) {
            const QRectF rect(number(node, "x", 0), number(node, "y", 0), length(node, "width", 0),
                              length(node, "height", 0));
            // Only whether each radius is present matters here. With neither given, both lookups
            // below find nothing and give 0, which makes a plain rectangle.
            const std::optional<QString> rxText = attribute(node, "rx");
            const std::optional<QString> ryText = attribute(node, "ry");
            // One radius given stands for both, as in SVG.
            const double rx = length(node, rxText ? "rx" : "ry", 0);
            const double ry = length(node, ryText ? "ry" : "rx", 0);
            // DrawRoundRect takes the full width and height of the corner ellipse, hence twice the
            // radii.
            if (rx > 0 || ry > 0)
                out.emplace_back(gfx::DrawRoundRect{rect, 2 * rx, 2 * ry});
            else
                out.emplace_back(gfx::DrawRect{rect});
        } else if (named(node, "circle")) {
            out.emplace_back(
                gfx::DrawCircle{QPointF(number(node, "cx", 0), number(node, "cy", 0)), length(node, "r", 0)});
        } else if (named(node, "ellipse")) {
            // SVG gives centre and radii, the command wants the box around them: centre (10, 10)
            // with radii 4 and 2 gives a box at (6, 8), 8 wide and 4 high.
            const double rx = length(node, "rx", 0);
            const double ry = length(node, "ry", 0);
            out.emplace_back(gfx::DrawEllipse{
                QRectF(number(node, "cx", 0) - rx, number(node, "cy", 0) - ry, 2 * rx, 2 * ry)});
        } else if (named(node, "line")) {
            out.emplace_back(gfx::MoveTo{QPointF(number(node, "x1", 0), number(node, "y1", 0))});
            out.emplace_back(gfx::LineTo{QPointF(number(node, "x2", 0), number(node, "y2", 0))});
        } else if (named(node, "polyline") || named(node, "polygon")) {
            const QString points = required(node, "points");
            const std::optional<std::vector<double>> values = SvgScanner::numbers(points);
            // The values are pairs of x and y, so an odd count is an error. At least one pair is
            // needed for the move below.
            if (!values || values->size() < 2 || values->size() % 2 != 0)
                badValue(node, "points", points);
            out.emplace_back(gfx::MoveTo{QPointF((*values)[0], (*values)[1])});
            for (std::size_t i = 2; i < values->size(); i += 2)
                out.emplace_back(gfx::LineTo{QPointF((*values)[i], (*values)[i + 1])});
            // A polygon gets its closing side as a real line, so a stroke draws it; a polyline
            // stays open.
            if (named(node, "polygon"))
                out.emplace_back(gfx::LineTo{QPointF((*values)[0], (*values)[1])});
        } else if (named(node, "path")) {
            try {
                // An error from the path parser gives only a character position within the path
                // data; fail puts the file and line in front of it.
                out = PathData::parse(required(node, "d"));
            } catch (const Error& error) {
                fail(node, error.message());
            }
        } else {
            fail(node, QStringLiteral("unknown element <%1> in a <shape>").arg(text(node.name())));
        }
        return out;
    }

    std::optional<FillStyle> fillStyle(const pugi::xml_node& node, const QRectF& box,
                                       const QTransform& shapeTransform) const
    {
        // A line encloses no area, so its fill attribute is not looked at.
        if (named(node, "line"))
            return std::nullopt;
        // A missing fill means black, as in SVG, so a shape meant to have only a stroke must say
        // "none".
        const QString value = attribute(node, "fill").value_or(QStringLiteral("#000000")).trimmed();
        if (value == QLatin1String("none"))
            return std::nullopt;
        const double opacity = std::clamp(number(node, "fill-opacity", 1), 0.0, 1.0);
        if (value.startsWith(QLatin1String("url(#")) && value.endsWith(QLatin1Char(')'))) {
            // Cuts off the 5 characters of "url(#" and the closing bracket: "url(#sky)" has 9
            // characters, and the 3 from index 5 are "sky".
            const QString id = value.mid(5, value.size() - 6);
            const auto gradient = m_gradients.constFind(id);
            if (gradient == m_gradients.constEnd())
                fail(
                    node,
                    QStringLiteral("the fill names the gradient \"%1\" that <defs> does not define").arg(id));
            // The opacity goes along because a gradient has no overall alpha; it is multiplied
            // into the alpha of each stop.
            return gradientFill(*gradient, opacity, box, shapeTransform);
        }
        const std::optional<quint32> rgb = parseColor(value);
        if (!rgb)
            badValue(node, "fill", value);
        return SolidFill{*rgb, opacity};
    }

    std::optional<LineStyle> lineStyle(const pugi::xml_node& node, const QTransform& shapeTransform) const
    {
        const std::optional<QString> value = attribute(node, "stroke");
        // Unlike a fill, a missing stroke means that no line is drawn.
        if (!value || value->trimmed() == QLatin1String("none"))
            return std::nullopt;
        LineStyle style;
        style.color = color(node, "stroke", 0);
        style.alpha = std::clamp(number(node, "stroke-opacity", 1), 0.0, 1.0);
        // The points are transformed later but a thickness is a single number, so it grows by the
        // mean scale, the root of the change in area. scale(2) doubles it; scale(2 8) has
        // determinant 16 and makes it 4 times as thick.
        style.thickness = length(node, "stroke-width", 1) * std::sqrt(std::abs(shapeTransform.determinant()));
        // SVG's own defaults.
        style.caps = CapsStyle::None;
        style.joints = JointStyle::Miter;
        // Set openly, so that the result does not depend on the defaults of LineStyle.
        style.miterLimit = 4;
        return style;
    }

    std::vector<GraphicsCommand> readShape(const pugi::xml_node& shape) const
    {
        std::vector<GraphicsCommand> drawing;
        for (const pugi::xml_node& node : shape.children()) {
            if (node.type() != pugi::node_element)
                continue;
            std::vector<GraphicsCommand> outline = geometry(node);
            const QTransform shapeTransform = transform(node, "transform");
            // The fill is made while the outline is still untransformed, because a bounding box
            // gradient is measured in the element's own coordinates. The shape's transform is
            // handed over separately and goes into the gradient matrix.
            const std::optional<FillStyle> fill =
                fillStyle(node, CommandList::extent(outline), shapeTransform);
            const std::optional<LineStyle> line = lineStyle(node, shapeTransform);
            // Without a transform the commands stay as they are, so a rectangle remains a DrawRect
            // instead of turning into four lines.
            if (!shapeTransform.isIdentity()) {
                // The last argument is the identity because the outline holds no fill yet, and the
                // fill made above already includes the transform.
                outline = CommandList::mapped(
                    outline, [&](const QPointF& p) { return shapeTransform.map(p); }, QTransform());
            }
            // Every element sets its own line, or none.
            drawing.emplace_back(gfx::SetLineStyle{line});
            if (fill)
                drawing.emplace_back(gfx::BeginFill{*fill});
            drawing.insert(drawing.end(), outline.begin(), outline.end());
            // Closes only a fill that was opened for this element.
            if (fill)
                drawing.emplace_back(gfx::EndFill{});
        }
        return drawing;
    }

    // Symbols and children ----------------------------------------------------------------------------

    TextDefinition readText(const pugi::xml_node& node) const
    {
        // Attributes that are not given leave the size and format fields at the definition's own
        // defaults, which is why many of them are tested before they are read. Their fallbacks
        // below are then never used.
        TextDefinition t;
        if (node.attribute("width"))
            t.width = length(node, "width", 0);
        if (node.attribute("height"))
            t.height = length(node, "height", 0);
        t.type = choice(node, "type", TextFieldType::Dynamic,
                        {{"dynamic", TextFieldType::Dynamic}, {"input", TextFieldType::Input}});
        t.password = boolean(node, "password", false);
        t.multiline = boolean(node, "multiline", false);
        t.wordWrap = boolean(node, "wordwrap", false);
        t.selectable = boolean(node, "selectable", true);
        t.autoSize = choice(node, "autosize", AutoSize::None,
                            {{"none", AutoSize::None},
                             {"left", AutoSize::Left},
                             {"center", AutoSize::Center},
                             {"right", AutoSize::Right}});
        if (const auto font = attribute(node, "font"))
            t.format.font = *font;
        if (node.attribute("size"))
            t.format.size = length(node, "size", 0);
        if (node.attribute("color"))
            t.format.color = color(node, "color", 0);
        if (node.attribute("bold"))
            t.format.bold = boolean(node, "bold", false);
        if (node.attribute("italic"))
            t.format.italic = boolean(node, "italic", false);
        if (node.attribute("align")) {
            using Align = TextFormat::Align;
            t.format.align = choice(node, "align", Align::Left,
                                    {{"left", Align::Left},
                                     {"center", Align::Center},
                                     {"right", Align::Right},
                                     {"justify", Align::Justify}});
        }
        if (node.attribute("leading"))
            t.format.leading = number(node, "leading", 0);
        // Only plain text is allowed inside, so an element such as <b> is an error and not
        // silently lost.
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element)
                fail(child, QStringLiteral("unknown element <%1> in a <text>").arg(text(child.name())));
        }
        // pugixml returns the first piece of text in the element, or an empty string when there is
        // none.
        t.text = text(node.text().get());
        return t;
    }

    // Reads one child of a symbol, frame, state or group. A group goes back to readChildren, which
    // counts the depth and so limits this recursion.
    NodeDefinition readNode(const pugi::xml_node& node)
    {
        NodeDefinition result;
        if (named(node, "shape")) {
            result.type = NodeDefinition::Type::Shape;
            result.drawing = readShape(node);
        } else if (named(node, "text")) {
            result.type = NodeDefinition::Type::Text;
            result.text = readText(node);
        } else if (named(node, "group")) {
            result.type = NodeDefinition::Type::Group;
            result.children = readChildren(node);
        } else if (named(node, "use")) {
            result.type = NodeDefinition::Type::Use;
            result.symbol = required(node, "symbol");
            // Only noted here with the symbol being read, because the target may not be known yet.
            // checkReferences judges it at the end.
            m_uses.push_back(UseReference{m_symbolName, result.symbol, lineOf(node)});
        } else {
            fail(node, QStringLiteral("unknown element <%1>").arg(text(node.name())));
        }
        // Placement and visibility are read alike for all four types. A missing name stays
        // nullopt, which keeps it apart from an empty one.
        result.name = attribute(node, "name");
        result.x = number(node, "x", 0);
        result.y = number(node, "y", 0);
        result.scaleX = number(node, "scalex", 1);
        result.scaleY = number(node, "scaley", 1);
        result.rotation = number(node, "rotation", 0);
        result.alpha = number(node, "alpha", 1);
        result.visible = boolean(node, "visible", true);
        return result;
    }

    std::vector<NodeDefinition> readChildren(const pugi::xml_node& parent)
    {
        // The direct children of a symbol are level 1, and each group adds one. The counter is not
        // restored when an error is thrown, but an error ends the whole read anyway.
        if (++m_depth > maxDepth)
            fail(parent, QStringLiteral("elements nest deeper than %1 levels").arg(maxDepth));
        std::vector<NodeDefinition> children;
        for (const pugi::xml_node& node : parent.children()) {
            if (node.type() == pugi::node_element)
                children.push_back(readNode(node));
        }
        --m_depth;
        return children;
    }

    void readSymbol(const pugi::xml_node& node)
    {
        SymbolDefinition symbol;
        symbol.name = required(node, "name");
        const auto earlier = m_symbolLines.constFind(symbol.name);
        // Names are unique across all kinds of symbol, because checkReferences looks targets up by
        // name alone.
        if (earlier != m_symbolLines.constEnd())
            fail(node, QStringLiteral("the symbol \"%1\" is defined twice (first on line %2)")
                           .arg(symbol.name)
                           .arg(*earlier));
        m_symbolLines.insert(symbol.name, lineOf(node));
        // Must be set before the children are read: readNode stores it as the source of each
        // <use>.
        m_symbolName = symbol.name;
        // choice would take a missing kind for a container, so the missing attribute is caught
        // first. An empty one is refused by choice itself.
        if (!node.attribute("kind"))
            required(node, "kind");
        symbol.kind = choice(node, "kind", SymbolKind::Container,
                             {{"container", SymbolKind::Container},
                              {"clip", SymbolKind::Clip},
                              {"button", SymbolKind::Button},
                              {"bitmap", SymbolKind::Bitmap},
                              {"sound", SymbolKind::Sound}});
        if (const std::optional<QString> grid = attribute(node, "scale9")) {
            const std::optional<std::vector<double>> values = SvgScanner::numbers(*grid);
            // Exactly x, y, width and height, with sizes of at least 0: "10 10 80 20" is a grid
            // from (10, 10) to (90, 30).
            if (!values || values->size() != 4 || (*values)[2] < 0 || (*values)[3] < 0)
                badValue(node, "scale9", *grid);
            if (symbol.kind != SymbolKind::Container)
                fail(node, QStringLiteral("scale9 is for container symbols"));
            symbol.scale9 = QRectF((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
        }
        // From here on the kind decides which content is allowed; each branch refuses the elements
        // that it does not know.
        switch (symbol.kind) {
        case SymbolKind::Container:
            symbol.children = readChildren(node);
            break;
        case SymbolKind::Clip:
            symbol.play = boolean(node, "play", false);
            for (const pugi::xml_node& child : node.children()) {
                if (child.type() != pugi::node_element)
                    continue;
                if (!named(child, "frame"))
                    fail(child, QStringLiteral("unknown element <%1> in a clip; a clip holds <frame>s")
                                    .arg(text(child.name())));
                // Frames keep their order in the file. A frame without a label gets an empty one,
                // and a frame without children is still a frame.
                symbol.frames.push_back(
                    FrameDefinition{attribute(child, "label").value_or(QString()), readChildren(child)});
            }
            // A clip therefore has at least one frame once it is read.
            if (symbol.frames.empty())
                fail(node, QStringLiteral("the clip \"%1\" has no <frame>").arg(symbol.name));
            break;
        case SymbolKind::Button:
            readStates(node, symbol);
            break;
        case SymbolKind::Bitmap:
            // Picture and sound symbols take their content from the file named in src, so elements
            // inside them would have no effect and are refused.
            noChildren(node);
            symbol.picture = readPicture(node);
            break;
        case SymbolKind::Sound:
            noChildren(node);
            symbol.sound = inside(node, "sound");
            break;
        }
        // The symbol is moved into the list and must not be used after this line. The list keeps
        // the order of the file.
        m_symbols.push_back(std::move(symbol));
    }

    void readStates(const pugi::xml_node& node, SymbolDefinition& symbol)
    {
        // Ties each element name to the field it fills, so one loop serves all four states. A
        // state that is not in the file stays nullopt.
        const std::pair<const char*, std::optional<std::vector<NodeDefinition>>*> states[] = {
            {"up", &symbol.up}, {"over", &symbol.over}, {"down", &symbol.down}, {"hit", &symbol.hit}};
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const auto state = std::find_if(std::begin(states), std::end(states),
                                            [&](const auto& s) { return named(child, s.first); });
            if (state == std::end(states))
                fail(child,
                     QStringLiteral(
                         "unknown element <%1> in a button; a button holds <up>, <over>, <down> and <hit>")
                         .arg(text(child.name())));
            // Tests whether the field holds a list, not whether the list has entries, so an empty
            // <up/> counts as given and a second <up> is refused.
            if (*state->second)
                fail(child, QStringLiteral("the button \"%1\" has two <%2> states")
                                .arg(symbol.name, text(child.name())));
            *state->second = readChildren(child);
        }
    }

    void noChildren(const pugi::xml_node& node) const
    {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element)
                fail(child, QStringLiteral("unknown element <%1> in a %2 symbol")
                                .arg(text(child.name()), text(node.attribute("kind").value())));
        }
    }

    // The path of the file that src names, never outside the skin folder.
    QString inside(const pugi::xml_node& node, const char* what) const
    {
        const QString source = required(node, "src");
        // Without a folder nothing can be resolved, so each src is refused. SkinLibrary passes an
        // empty folder when the library's own path did not resolve.
        const std::optional<QString> path =
            m_pictureFolder.isEmpty() ? std::nullopt : Paths::resolveInside(m_pictureFolder, source);
        if (!path)
            fail(node, QStringLiteral("the %1 \"%2\" lies outside the skin folder")
                           .arg(QString::fromLatin1(what), source));
        return *path;
    }

    QImage readPicture(const pugi::xml_node& node) const
    {
        const QString source = required(node, "src");
        QImage picture(inside(node, "picture"));
        // QImage reports both a missing file and one that it cannot decode as a null picture.
        if (picture.isNull())
            fail(node, QStringLiteral("the picture \"%1\" cannot be read").arg(source));
        // Bitmaps hold premultiplied pixels: converted once here, an instance shares them until it
        // writes. Opaque pictures stay opaque.
        if (picture.hasAlphaChannel())
            picture.convertTo(QImage::Format_ARGB32_Premultiplied);
        // The object is built only for the checks of its constructor and dropped at once. A
        // picture that it refuses thus fails here, with file and line, and not later when an
        // instance is made.
        try {
            // BitmapData's own limits decide which pictures can be shown.
            BitmapData check(picture);
        } catch (const Error& error) {
            fail(node, QStringLiteral("the picture \"%1\" cannot be shown: %2").arg(source, error.message()));
        }
        return picture;
    }

    // References ------------------------------------------------------------------------------------------

    void checkReferences() const
    {
        // The kinds by name tell whether a target exists and whether it can be shown.
        QHash<QString, SymbolKind> kinds;
        for (const SymbolDefinition& symbol : m_symbols)
            kinds.insert(symbol.name, symbol.kind);
        // Groups the uses by the symbol that contains them, which gives the search below its
        // edges. The pointers stay valid because m_uses no longer changes.
        QHash<QString, std::vector<const UseReference*>> usesOf;
        for (const UseReference& use : m_uses) {
            const auto kind = kinds.constFind(use.target);
            if (kind == kinds.constEnd())
                throw Error(located(
                    use.line, QStringLiteral("<use> names the symbol \"%1\" that the library does not define")
                                  .arg(use.target)));
            if (*kind == SymbolKind::Sound)
                throw Error(located(
                    use.line,
                    QStringLiteral("<use> names the sound \"%1\", which shows nothing").arg(use.target)));
            usesOf[use.from].push_back(&use);
        }
        // Depth first; a symbol met again while it is still on the path closes a circle.
        QHash<QString, bool> onPath; // false once the symbol and all it uses are done
        QStringList path;
        // A std::function, because a lambda has no name by which it could call itself.
        const std::function<void(const QString&)> visit = [&](const QString& name) {
            onPath.insert(name, true);
            path.append(name);
            for (const UseReference* use : usesOf.value(name)) {
                // Three answers are possible: not found means not visited yet, true means still on
                // the path, false means finished.
                const auto state = onPath.constFind(use->target);
                if (state != onPath.constEnd() && *state) {
                    // The circle starts where the target first stands on the path. With A, B, C on
                    // the path and C using B, the message shows "B -> C -> B".
                    const QStringList circle = path.mid(path.indexOf(use->target)) << use->target;
                    throw Error(
                        located(use->line, QStringLiteral("the symbol \"%1\" uses itself (%2)")
                                               .arg(use->target, circle.join(QStringLiteral(" -> ")))));
                }
                // Tested before the recursion, so the path never holds more than 64 names, and
                // neither does the call stack.
                if (path.size() >= maxDepth)
                    throw Error(located(use->line,
                                        QStringLiteral("symbols nest deeper than %1 levels").arg(maxDepth)));
                // A finished symbol is not visited again, so one that is used in many places is
                // searched once.
                if (state == onPath.constEnd())
                    visit(use->target);
            }
            path.removeLast();
            onPath.insert(name, false);
        };
        // Tries each symbol as a start, because a circle may lie among symbols that no earlier one
        // uses.
        for (const SymbolDefinition& symbol : m_symbols) {
            if (!onPath.contains(symbol.name))
                visit(symbol.name);
        }
    }

    // Only a reference: the bytes must outlive the reader. That holds in read, where the reader
    // exists for a single expression.
    const QByteArray& m_bytes;
    QString m_fileName;
    QString m_pictureFolder;
    // Byte offsets of the line ends, in rising order, as the binary search in lineAt requires.
    std::vector<qsizetype> m_lineEnds;
    QHash<QString, Gradient> m_gradients;
    std::vector<SymbolDefinition> m_symbols;
    // The line on which each symbol was defined, for the message about a second definition.
    QHash<QString, int> m_symbolLines;
    // The symbol being read and how deep in it, and every <use> in file order.
    QString m_symbolName;
    // Levels of readChildren now open; back at 0 between two symbols.
    int m_depth = 0;
    std::vector<UseReference> m_uses;
};

} // namespace

// Makes a fresh reader for each call, so nothing carries over from one file to the next. fileName
// only appears in error texts; pictures and sounds are looked up in pictureFolder.
std::vector<SymbolDefinition> SkinReader::read(const QByteArray& bytes, const QString& fileName,
                                               const QString& pictureFolder)
{
    return Reader(bytes, fileName, pictureFolder).run();
}

} // namespace platform
