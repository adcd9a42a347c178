/*
 * Converts between display objects and slash-separated paths. Going up, of follows parent links
 * and joins the result of step for each object; going down, find resolves one step at a time
 * through childAt. resolve checks the root's own step first, then leaves the rest to find.
 */
#include "platform/testing/DisplayPath.h"

#include "platform/display/Container.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

// "instance12" counts as unnamed, "instanceA" as named.
bool named(const DisplayObject& object)
{
    // What a display object is called until someone names it.
    static const QRegularExpression runtimeDefault(QStringLiteral("^instance\\d+$"));
    return !object.name().isEmpty() && !runtimeDefault.match(object.name()).hasMatch();
}

// A name wins over an index: step "2" finds a child named "2" wherever it sits, and only failing
// that the child at index 2.
std::shared_ptr<DisplayObject> childAt(const Container& container, const QString& step)
{
    if (auto child = container.getChildByName(step))
        return child;
    bool whole = false;
    const int index = step.toInt(&whole);
    return whole && index >= 0 && index < container.numChildren() ? container.getChildAt(index) : nullptr;
}

} // namespace

QString DisplayPath::step(const DisplayObject& object)
{
    if (named(object))
        return object.name();
    // An unnamed object without a parent becomes "0".
    const Container* parent = object.parent();
    return QString::number(parent ? parent->getChildIndex(object) : 0);
}

QString DisplayPath::of(const DisplayObject& object, const DisplayObject* root)
{
    QStringList steps;
    for (const DisplayObject* node = &object; node; node = node->parent()) {
        steps.prepend(step(*node));
        if (node == root)
            break;
    }
    return steps.join(QLatin1Char('/'));
}

std::shared_ptr<DisplayObject> DisplayPath::find(const DisplayObject& root, const QString& path)
{
    // shared_from_this needs root to be owned by a shared_ptr already. An empty path returns root
    // itself.
    auto node = std::const_pointer_cast<DisplayObject>(root.shared_from_this());
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const auto* container = dynamic_cast<const Container*>(node.get());
        if (!container)
            return nullptr;
        node = childAt(*container, name);
        if (!node)
            return nullptr;
    }
    return node;
}

std::shared_ptr<DisplayObject> DisplayPath::resolve(const DisplayObject& root, const QString& path)
{
    // Without a slash the position is -1, and left(-1) yields the whole string, so "stage" alone
    // resolves to the root.
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (path.left(slash) != step(root))
        return nullptr;
    return find(root, slash < 0 ? QString() : path.mid(slash + 1));
}

} // namespace platform
