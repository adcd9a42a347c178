#include "app/view/component/win/UpDialog.h"

#include "app/data/GlobalFile.h"
#include "app/view/component/control/CacheActive.h"
#include "platform/io/AppServices.h"

namespace app {

void UpDialog::addToStage()
{
    if (!m_read) {
        m_read = true;
        if (const auto reply = GlobalFile::getInstance().cacheFile().upFile()) {
            const pugi::xml_node root = reply->document_element();
            m_description = QString::fromUtf8(root.child("description").text().get());
            m_url = QString::fromUtf8(root.child("url").text().get());
        }
    }
    m_shown = true;
}

void UpDialog::later()
{
    m_shown = false;
}

void UpDialog::upgrade()
{
    const QString os = platform::AppServices::osName().toLower();
    const QString extension = os.contains(QLatin1String("linux"))    ? QStringLiteral(".apk")
                              : os.contains(QLatin1String("iphone")) ? QStringLiteral(".ipa")
                                                                     : QString();
    // The address comes from the server: the platform opens http and https addresses only.
    platform::AppServices::openUrl(m_url + extension);
    m_shown = false;
}

} // namespace app
