/*
 * Builds live display objects from the parsed definitions of a skin library. A create call looks
 * its name up, checks the kind and hands the definition to instantiate, which builds children
 * through buildAll and build; a sound is made directly instead. A Use node leads from build back
 * into instantiate, so a nested symbol is built anew by the same route as a top-level one. The
 * definitions and the index are filled by the constructor, and the methods here only read them.
 */
#include "platform/skin/SymbolDomain.h"

#include "platform/display/Bitmap.h"
#include "platform/display/FrameClip.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/media/Sound.h"
#include "platform/skin/CommandList.h"
#include "platform/skin/Scale9Container.h"
#include "platform/text/TextField.h"

namespace platform {

namespace {

// Adds in the order of the vector, which is the order of the nodes in the definition.
void addAll(Container& container, const std::vector<std::shared_ptr<DisplayObject>>& children)
{
    for (const auto& child : children)
        container.addChild(child);
}

std::shared_ptr<TextField> buildText(const TextDefinition& text)
{
    auto field = make<TextField>();
    // Width and height are set only when the file gives them; otherwise the new field's own size
    // stands.
    if (text.width)
        field->setWidth(*text.width);
    if (text.height)
        field->setHeight(*text.height);
    field->setType(text.type);
    field->setDisplayAsPassword(text.password);
    field->setMultiline(text.multiline);
    field->setWordWrap(text.wordWrap);
    field->setSelectable(text.selectable);
    // The format goes in before the text, so the text arrives with its default format in place;
    // auto-sizing is switched on last, over finished content.
    field->setDefaultTextFormat(text.format);
    field->setText(text.text);
    field->setAutoSize(text.autoSize);
    return field;
}

} // namespace

SymbolDomain::SymbolDomain(std::vector<SymbolDefinition> symbols) : m_symbols(std::move(symbols))
{
    // Positions rather than pointers, so a copied domain finds its own definitions and not those
    // of the source. QHash::insert replaces the value of an equal key: of two symbols with one
    // name, the later is found.
    for (std::size_t i = 0; i < m_symbols.size(); ++i)
        m_index.insert(m_symbols[i].name, i);
}

// The pointer leads into m_symbols, so it must not outlive the domain or be kept across an
// assignment to it.
const SymbolDefinition* SymbolDomain::find(const QString& name) const
{
    const auto it = m_index.constFind(name);
    return it == m_index.constEnd() ? nullptr : &m_symbols[*it];
}

bool SymbolDomain::has(const QString& name) const
{
    return find(name) != nullptr;
}

std::optional<SymbolKind> SymbolDomain::kind(const QString& name) const
{
    const SymbolDefinition* symbol = find(name);
    return symbol ? std::optional(symbol->kind) : std::nullopt;
}

// Walks the vector, not the hash, whose order is arbitrary. A name defined twice is listed twice,
// though find reaches only the later symbol.
QStringList SymbolDomain::names() const
{
    QStringList names;
    for (const SymbolDefinition& symbol : m_symbols)
        names.append(symbol.name);
    return names;
}

std::shared_ptr<Container> SymbolDomain::createContainer(const QString& name) const
{
    const SymbolDefinition* symbol = find(name);
    if (!symbol || (symbol->kind != SymbolKind::Container && symbol->kind != SymbolKind::Clip))
        return nullptr;
    // The cast is unchecked: it holds because the kind test above admits just the two kinds for
    // which instantiate makes a Container or a FrameClip. The other create methods depend on their
    // kind tests in the same way.
    return std::static_pointer_cast<Container>(instantiate(*symbol));
}

std::shared_ptr<FrameClip> SymbolDomain::createFrameClip(const QString& name) const
{
    const SymbolDefinition* symbol = find(name);
    if (!symbol || symbol->kind != SymbolKind::Clip)
        return nullptr;
    return std::static_pointer_cast<FrameClip>(instantiate(*symbol));
}

std::shared_ptr<StateButton> SymbolDomain::createButton(const QString& name) const
{
    const SymbolDefinition* symbol = find(name);
    if (!symbol || symbol->kind != SymbolKind::Button)
        return nullptr;
    return std::static_pointer_cast<StateButton>(instantiate(*symbol));
}

std::shared_ptr<Bitmap> SymbolDomain::createBitmap(const QString& name) const
{
    const SymbolDefinition* symbol = find(name);
    if (!symbol || symbol->kind != SymbolKind::Bitmap)
        return nullptr;
    return std::static_pointer_cast<Bitmap>(instantiate(*symbol));
}

std::shared_ptr<Sound> SymbolDomain::createSound(const QString& name) const
{
    const SymbolDefinition* symbol = find(name);
    if (!symbol || symbol->kind != SymbolKind::Sound)
        return nullptr;
    // instantiate gives null for a sound, so the object is made here, from the path of the audio
    // file.
    return std::make_shared<Sound>(symbol->sound);
}

// Recursion runs through buildAll and build. A new symbol kind needs a case here and, for a typed
// lookup, a create method whose cast matches the type made.
std::shared_ptr<DisplayObject> SymbolDomain::instantiate(const SymbolDefinition& symbol) const
{
    switch (symbol.kind) {
    case SymbolKind::Container: {
        std::shared_ptr<Container> container;
        if (symbol.scale9)
            container = make<Scale9Container>(*symbol.scale9);
        else
            container = make<Container>();
        addAll(*container, buildAll(symbol.children));
        return container;
    }
    case SymbolKind::Clip: {
        auto clip = make<FrameClip>();
        // Each frame gets its own newly built children, even where two frames use the same symbol.
        for (const FrameDefinition& frame : symbol.frames)
            clip->addFrame(buildAll(frame.children), frame.label);
        // Started only once the frames are in; a clip not marked to play is returned as it was
        // made.
        if (symbol.play)
            clip->play();
        return clip;
    }
    case SymbolKind::Button: {
        auto button = make<StateButton>();
        // A state the file lacks is passed on as null, not skipped.
        button->setUpState(buildState(symbol.up));
        button->setOverState(buildState(symbol.over));
        button->setDownState(buildState(symbol.down));
        button->setHitTestState(buildState(symbol.hit));
        return button;
    }
    case SymbolKind::Bitmap:
        // QImage shares its pixels until one of the copies is written to.
        return make<Bitmap>(std::make_shared<BitmapData>(symbol.picture));
    case SymbolKind::Sound:
        break;
    }
    return nullptr;
}

// Tells a missing state from an empty one: no value gives null, while a state with zero children
// gives an empty container.
std::shared_ptr<DisplayObject>
SymbolDomain::buildState(const std::optional<std::vector<NodeDefinition>>& state) const
{
    if (!state)
        return nullptr;
    auto container = make<Container>();
    addAll(*container, buildAll(*state));
    return container;
}

std::vector<std::shared_ptr<DisplayObject>>
SymbolDomain::buildAll(const std::vector<NodeDefinition>& nodes) const
{
    std::vector<std::shared_ptr<DisplayObject>> objects;
    objects.reserve(nodes.size());
    for (const NodeDefinition& node : nodes)
        objects.push_back(build(node));
    return objects;
}

// Makes the object for the node's type, then applies name and placement alike for all types. For a
// Use node these go on the instance itself, with no wrapper; a symbol definition holds no
// placement of its own, so nothing is overwritten.
std::shared_ptr<DisplayObject> SymbolDomain::build(const NodeDefinition& node) const
{
    std::shared_ptr<DisplayObject> object;
    switch (node.type) {
    case NodeDefinition::Type::Shape: {
        auto shape = make<Shape>();
        CommandList::replay(node.drawing, shape->graphics());
        object = shape;
        break;
    }
    case NodeDefinition::Type::Text:
        object = buildText(node.text);
        break;
    case NodeDefinition::Type::Group: {
        auto group = make<Container>();
        addAll(*group, buildAll(node.children));
        object = group;
        break;
    }
    case NodeDefinition::Type::Use:
        // Relies on the check of references at load: the name must be defined, and as a kind that
        // instantiate can show, because neither result is tested here. Symbols must not use each
        // other in a circle, or the recursion would not end.
        object = instantiate(*find(node.symbol));
        break;
    }
    // Without a name in the file the object keeps the one it was made with.
    if (node.name)
        object->setName(*node.name);
    object->setX(node.x);
    object->setY(node.y);
    object->setScaleX(node.scaleX);
    object->setScaleY(node.scaleY);
    object->setRotation(node.rotation);
    object->setAlpha(node.alpha);
    object->setVisible(node.visible);
    return object;
}

} // namespace platform
