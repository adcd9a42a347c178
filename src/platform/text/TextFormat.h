#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// A character and paragraph format. Every field is optional: an unset field leaves the text it is
// applied to as it was.
struct TextFormat
{
    enum class Align { Left, Center, Right, Justify };

    std::optional<QString> font{};
    std::optional<double> size{};
    std::optional<quint32> color{}; // 0xRRGGBB
    std::optional<bool> bold{};
    std::optional<bool> italic{};
    std::optional<bool> underline{};
    std::optional<Align> align{};
    std::optional<double> leading{};
    std::optional<double> letterSpacing{};
    std::optional<double> leftMargin{};
    std::optional<double> rightMargin{};
    std::optional<double> indent{};
    std::optional<double> blockIndent{};

    bool operator==(const TextFormat&) const = default;

    // The format of a new text field, every field set: the runtime's 12-pixel black serif, drawn in
    // the CJK face the phones use.
    static TextFormat defaults();

    // This format with the fields that `overlay` sets taken from it.
    TextFormat merged(const TextFormat& overlay) const;
    // The fields on which both formats agree; the others unset.
    TextFormat common(const TextFormat& other) const;
    // Align, leading, margins and indents: they belong to whole paragraphs.
    TextFormat paragraphPart() const;
    // Everything else: font, size, colour, style, letter spacing.
    TextFormat characterPart() const;
};

} // namespace platform
