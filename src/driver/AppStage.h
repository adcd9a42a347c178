#pragma once

#include <memory>

namespace platform {
class Stage;
}

namespace driver {

// The stage the app shows, built as the app window builds it: the document class on a 480 x 800
// stage, on the virtual clock. It returns once the start-up has loaded its files (or failed), so
// that a script starts from the same point every time.
std::shared_ptr<platform::Stage> makeAppStage();

} // namespace driver
