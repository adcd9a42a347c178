#pragma once

#include <memory>

namespace platform {
class Stage;
class StageHost;
} // namespace platform

namespace app {

// The app's window as the process entry opens it, once the application object is made: the process
// names and folder options taken, the stage in its host window at the phone size, shown, and then
// the document class on the stage.
class AppWindow
{
public:
    AppWindow();
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    platform::Stage& stage() const { return *m_stage; }
    platform::StageHost& host() const { return *m_host; }

private:
    std::shared_ptr<platform::Stage> m_stage;
    std::unique_ptr<platform::StageHost> m_host;
};

} // namespace app
