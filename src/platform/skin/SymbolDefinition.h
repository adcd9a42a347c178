#pragma once

#include "platform/display/GraphicsCommand.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

// What a skin library file says, parsed once at load; each lookup builds a new instance from it.

enum class SymbolKind { Container, Clip, Button, Bitmap, Sound };

// Fields the file leaves out keep the text field's own defaults.
struct TextDefinition
{
    std::optional<double> width;
    std::optional<double> height;
    TextFieldType type = TextFieldType::Dynamic;
    bool password = false;
    bool multiline = false;
    bool wordWrap = false;
    bool selectable = true;
    AutoSize autoSize = AutoSize::None;
    // Only the fields the file sets.
    TextFormat format;
    QString text;
};

// One child of a symbol, a group, a frame or a button state.
struct NodeDefinition
{
    enum class Type { Shape, Text, Group, Use };

    Type type = Type::Group;
    std::optional<QString> name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;

    std::vector<GraphicsCommand> drawing; // Shape
    TextDefinition text;                  // Text
    std::vector<NodeDefinition> children; // Group
    QString symbol;                       // Use
};

struct FrameDefinition
{
    QString label;
    std::vector<NodeDefinition> children;
};

struct SymbolDefinition
{
    QString name;
    SymbolKind kind = SymbolKind::Container;
    std::optional<QRectF> scale9;         // Container
    bool play = false;                    // Clip
    std::vector<NodeDefinition> children; // Container
    std::vector<FrameDefinition> frames;  // Clip
    // Button: each state is a container of its children; none when the file has no such state.
    std::optional<std::vector<NodeDefinition>> up;
    std::optional<std::vector<NodeDefinition>> over;
    std::optional<std::vector<NodeDefinition>> down;
    std::optional<std::vector<NodeDefinition>> hit;
    QImage picture; // Bitmap
    QString sound;  // Sound: the path of its audio file
};

} // namespace platform
