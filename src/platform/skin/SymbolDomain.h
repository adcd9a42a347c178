#pragma once

#include "platform/skin/SymbolDefinition.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Bitmap;
class Container;
class DisplayObject;
class FrameClip;
class Sound;
class StateButton;

// The symbols of one loaded skin library by linkage name. Every create call builds a new tree, so
// two lookups of one name give two independent instances; a name the domain does not define, or
// defines as another kind, gives null. References between symbols were checked at load.
class SymbolDomain
{
public:
    SymbolDomain() = default;
    explicit SymbolDomain(std::vector<SymbolDefinition> symbols);

    bool has(const QString& name) const;
    std::optional<SymbolKind> kind(const QString& name) const;
    // In the order of the file.
    QStringList names() const;

    // A container or a clip, as the runtime counts a clip as a container.
    std::shared_ptr<Container> createContainer(const QString& name) const;
    std::shared_ptr<FrameClip> createFrameClip(const QString& name) const;
    std::shared_ptr<StateButton> createButton(const QString& name) const;
    // Each bitmap has its own BitmapData: changing one's pixels leaves the others alone.
    std::shared_ptr<Bitmap> createBitmap(const QString& name) const;
    std::shared_ptr<Sound> createSound(const QString& name) const;
    // What the file says of the symbol; null for a name the domain does not define.
    const SymbolDefinition* definition(const QString& name) const { return find(name); }

private:
    const SymbolDefinition* find(const QString& name) const;
    std::shared_ptr<DisplayObject> instantiate(const SymbolDefinition& symbol) const;
    std::shared_ptr<DisplayObject> build(const NodeDefinition& node) const;
    std::vector<std::shared_ptr<DisplayObject>> buildAll(const std::vector<NodeDefinition>& nodes) const;
    std::shared_ptr<DisplayObject> buildState(const std::optional<std::vector<NodeDefinition>>& state) const;

    std::vector<SymbolDefinition> m_symbols;
    QHash<QString, std::size_t> m_index;
};

} // namespace platform
