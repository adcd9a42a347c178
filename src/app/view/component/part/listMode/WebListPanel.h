#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"

#include <QString>
#include <memory>
#include <optional>

namespace webBridge {
class WebStageView;
}

namespace app {

// The host of the list page: the web page view at its origin. The loading indicator shows until the
// page is ready, or has failed. It holds a list's first batch until the page is ready, passes the
// page's row taps to its callback, and sends "complete" when the page asks for the next batch.
class WebListPanel : public platform::Container
{
public:
    WebListPanel(int width, int height, platform::Callback<void(const QString&)> callBack = {});
    ~WebListPanel() override;

    const std::shared_ptr<webBridge::WebStageView>& webList() const { return _webList; }
    // The first batch of a list.
    void setData(const platform::Value& batch);
    // A further batch of the list on show.
    void pageData(const platform::Value& batch);
    bool ready() const { return m_ready; }

protected:
    void init() override;

private:
    void onWebComplete(platform::Event& event);
    void onWebSelect(platform::Event& event);
    void onWebError(platform::Event& event);

    const int m_width;
    const int m_height;
    platform::Callback<void(const QString&)> m_callBack;
    std::shared_ptr<webBridge::WebStageView> _webList;
    std::optional<platform::Value> m_firstBatch;
    bool m_ready = false;
};

} // namespace app
