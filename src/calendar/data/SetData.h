#pragma once

namespace app {
class AppContext;
}

namespace calendar {

// The switches that decide which optional keys a note record gets when it is written.
class SetData
{
public:
    static SetData& getInstance();

    bool useRemind = true;
    bool useShare = false;
    bool useRead = true;
    bool usePW = false;
    bool useBacklog = true;

private:
    friend class app::AppContext;
    SetData() = default;
};

} // namespace calendar
