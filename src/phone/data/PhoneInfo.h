#pragma once

namespace app {
class AppContext;
}

namespace phone {

// The screen size record. The stage mediator stores the stage size here when the skins have loaded;
// the layout globals scale by the width.
class PhoneInfo
{
public:
    static PhoneInfo& getInstance();

    unsigned scrWidth = 720;
    unsigned scrHeight = 1080;

private:
    friend class app::AppContext;
    PhoneInfo() = default;
};

} // namespace phone
