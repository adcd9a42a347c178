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
};

} // namespace platform
