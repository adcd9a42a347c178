#include "platform/testing/DisplayPath.h"

#include "platform/display/Container.h"

#include <QStringList>

namespace platform {

QString DisplayPath::of(const DisplayObject& object, const DisplayObject* root)
{
    QStringList names;
    for (const DisplayObject* node = &object; node; node = node->parent()) {
        names.prepend(node->name());
        if (node == root)
            break;
    }
    return names.join(QLatin1Char('/'));
}

std::shared_ptr<DisplayObject> DisplayPath::find(const DisplayObject& root, const QString& path)
{
    auto node = std::const_pointer_cast<DisplayObject>(root.shared_from_this());
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const auto* container = dynamic_cast<const Container*>(node.get());
        if (!container)
            return nullptr;
        node = container->getChildByName(name);
        if (!node)
            return nullptr;
    }
    return node;
}

} // namespace platform
