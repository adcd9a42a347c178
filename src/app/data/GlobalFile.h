#pragma once

#include <memory>

namespace app {

class StartImg;

// The app-state singleton that the screens share.
class GlobalFile
{
public:
    static GlobalFile& getInstance();
    // Every member back to its default.
    static void resetForTests();

    // The splash picture while it is up; the document class owns it, so this does not keep it.
    std::shared_ptr<StartImg> startImg() const { return _startImg.lock(); }
    void setStartImg(const std::shared_ptr<StartImg>& startImg) { _startImg = startImg; }

    // Whether the stage is wider than 580 px; screens pick their larger pictures by it.
    bool isBigPhone = true;

private:
    GlobalFile() = default;

    std::weak_ptr<StartImg> _startImg;
};

} // namespace app
