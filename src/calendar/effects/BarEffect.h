#pragma once

#include <QList>
#include <memory>
#include <optional>

namespace calendar {

class NoteBase;

// Moves a note bar to its place, and keeps the places the current layout has taken, which the
// note-bar layer reads while stacking.
class BarEffect
{
public:
    // What a placement sets; the keys left out stay as they are.
    struct Effect
    {
        std::optional<double> width{};
        std::optional<double> height{};
        std::optional<double> x{};
        std::optional<double> y{};
        std::optional<double> alpha{};
    };

    // One taken place: a bar's top, left edge and width.
    struct Place
    {
        double y;
        double x;
        double width;
    };

    static constexpr double DEFAULT_TIME = 0.5;
    // How far above its place an animated bar starts.
    static constexpr double DROP = 50;
    // The latest start of an animated bar, in seconds.
    static constexpr double MAX_DELAY = 0.2;

    // Places the bar at once, or, while the calendar animates bars and the caller allows it, drops it
    // in from above.
    BarEffect(const std::shared_ptr<NoteBase>& target, const Effect& effect, bool useAnimate = true);

    // Emptied by the layer at the start of each layout.
    static QList<Place>& yCatch();
};

} // namespace calendar
