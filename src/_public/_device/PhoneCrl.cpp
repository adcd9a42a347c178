#include "_public/_device/PhoneCrl.h"

#include "platform/codec/UrlEscape.h"
#include "platform/io/AppServices.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"

namespace pub {

using platform::UrlEscape;

PhoneCrl& PhoneCrl::getInstance()
{
    static PhoneCrl instance;
    return instance;
}

std::optional<QString> PhoneCrl::getSdFile(const QString& relPath) const
{
    return platform::Paths::resolveInside(platform::Folders::documentsFolder(), relPath);
}

void PhoneCrl::senMail(const QString& email, const QString& title, const QString& content) const
{
    getURL(QStringLiteral("mailto:") + UrlEscape::encodeUriComponent(email) + QStringLiteral("?subject=") +
           UrlEscape::encodeUriComponent(title) + QStringLiteral("&body=") +
           UrlEscape::encodeUriComponent(content));
}

void PhoneCrl::callPhone(const QString& tel) const
{
    getURL(QStringLiteral("tel:") + tel);
}

void PhoneCrl::senMessage(const QString& tel) const
{
    getURL(QStringLiteral("sms:") + tel);
}

void PhoneCrl::getURL(const QString& url) const
{
    platform::AppServices::openUrl(url);
}

} // namespace pub
