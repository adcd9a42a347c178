#pragma once

namespace calendar {

// The switches that decide which optional keys a note record gets when it is written.
class SetData
{
public:
    static SetData& getInstance();
    // Every switch back to its default.
    static void resetForTests();

    bool useRemind = true;
    bool useShare = false;
    bool useRead = true;
    bool usePW = false;
    bool useBacklog = true;

private:
    SetData() = default;
};

} // namespace calendar
