#pragma once

#include <memory>

namespace platform {
class Stage;
}

namespace driver {

// The stage the app shows, built as the app window builds it: the document class on a 480 x 800
// stage, on the virtual clock. The start-up's files are still loading when it returns.
std::shared_ptr<platform::Stage> makeAppStage();

} // namespace driver
