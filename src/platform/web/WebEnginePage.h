#pragma once

#include <QWebEnginePage>

#include <functional>

namespace platform {

// A page that asks before every navigation and opens no windows.
class WebEnginePage : public QWebEnginePage
{
public:
    // True when the page may go to the address.
    using NavigationFilter = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

    explicit WebEnginePage(NavigationFilter filter);

    // Inside acceptNavigationRequest: the engine goes on using the page when it returns.
    bool asking() const { return m_asking; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // Pop-ups and links to new windows go nowhere.
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    NavigationFilter m_filter;
    bool m_asking = false;
};

} // namespace platform
