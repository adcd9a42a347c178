#pragma once

#include <memory>

namespace app {
class UserData;
}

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
    // The author record: while set, a note record is written with its user number.
    std::shared_ptr<app::UserData> userData;

private:
    SetData() = default;
};

} // namespace calendar
