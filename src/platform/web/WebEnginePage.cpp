#include "platform/web/WebEnginePage.h"

#include <QWebEngineSettings>

namespace platform {

WebEnginePage::WebEnginePage(NavigationFilter filter) : m_filter(std::move(filter))
{
    // By default the engine drops a script's change to an unknown scheme before asking the page, and
    // hands one that a user started to the desktop's URL opener once the page agrees. With this policy
    // every such change is asked about, and the filter refuses them all (WebView::locationChanging).
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    m_asking = true;
    const bool accepted = m_filter(url, type, isMainFrame);
    m_asking = false;
    return accepted;
}

QWebEnginePage* WebEnginePage::createWindow(WebWindowType)
{
    return nullptr;
}

} // namespace platform
