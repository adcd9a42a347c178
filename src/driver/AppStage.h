#pragma once

#include <memory>

namespace platform {
class Stage;
}

namespace driver {

// The stage the app shows, built as the app window builds it. Empty until the document class exists;
// then the document class joins the stage here, and the driver runs the whole app.
std::shared_ptr<platform::Stage> makeAppStage();

} // namespace driver
