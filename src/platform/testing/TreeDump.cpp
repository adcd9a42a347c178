/*
 * Walks a display tree depth first and writes one line per object into a single text stream, which
 * every recursive call shares. A node's line is written before its children are visited, and the
 * path grows by one step per level on the way down. The public entry point owns the string and
 * returns it once the walk is done.
 */
#include "platform/testing/TreeDump.h"

#include "platform/core/ClassName.h"
#include "platform/display/Container.h"
#include "platform/testing/DisplayPath.h"
#include "platform/text/TextField.h"

#include <QTextStream>

#include <cmath>
#include <typeinfo>

namespace platform {

namespace {

// Escaping the backslash as well keeps the result unambiguous: a real line break becomes \n, while
// a backslash followed by the letter n becomes \\n.
QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

void dumpNode(const DisplayObject& node, const QString& path, DumpClasses classes, QTextStream& out)
{
    const QRectF box = node.getBounds(nullptr);
    out << path << ' ' << kindName(node.kind());
    // typeid on a reference to a polymorphic object gives its dynamic class, so a subclass appears
    // under its own name.
    if (classes == DumpClasses::Shown)
        out << ' ' << className(typeid(node));
    out << ' ' << std::lround(box.x()) << ',' << std::lround(box.y()) << ' ' << std::lround(box.width())
        << 'x' << std::lround(box.height());
    if (!node.visible())
        out << " hidden";
    // As drawn: a dump may be printed, a password never is.
    if (const auto* field = dynamic_cast<const TextField*>(&node))
        out << ' ' << quoted(field->displayedText());
    out << '\n';
    if (const auto* container = dynamic_cast<const Container*>(&node)) {
        for (const auto& child : container->children())
            dumpNode(*child, path + QLatin1Char('/') + DisplayPath::step(*child), classes, out);
    }
}

} // namespace

QString TreeDump::dump(const DisplayObject& root, DumpClasses classes)
{
    QString text;
    QTextStream out(&text);
    dumpNode(root, DisplayPath::step(root), classes, out);
    out.flush();
    return text;
}

} // namespace platform
