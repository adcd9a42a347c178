#pragma once

#include "platform/core/Date.h"
#include "platform/core/Trackable.h"

#include <memory>
#include <optional>

namespace app {

class GridMediator;

// The month slide: the grid on show slides out, the grid mediator swaps in the grid of the new
// month, which slides in, and the note bars are laid out for it. A new slide takes the grid over from
// a running one, so only the last month asked for comes in.
class GridsEffect : public platform::Trackable
{
public:
    static constexpr double SLIDE_TIME = 0.4;
    // Beyond the screen's edge, so that the grid's shadow leaves with it.
    static constexpr double kOutGap = 50;

    // Reads the screen width and looks up the grid mediator.
    GridsEffect();
    ~GridsEffect() override;

    // Slides to the month of date, as going back in time when prevPage; refreshGrid is not read.
    void start(bool refreshGrid = false, bool prevPage = false,
               const std::optional<platform::Date>& date = {});

    // Between a start and the new month's arrival.
    bool running() const { return m_running; }
    // The month the running slide brings in.
    const std::optional<platform::Date>& date() const { return _date; }

private:
    // An x beside the screen, gap beyond its edge, on the side the new grid comes in from.
    double beside(double gap) const;
    void slideIn();
    void shown();

    const unsigned scrWidth;
    const std::weak_ptr<GridMediator> gridMediator;
    bool prevPage = false;
    std::optional<platform::Date> _date;
    bool m_running = false;
};

} // namespace app
