/*
 * Turns mail, call and text-message requests into mailto:, tel: and sms: addresses for the system,
 * passes web addresses on as given, and resolves relative paths inside the documents folder. The
 * methods keep no state; callers share the one object held by the application context.
 */
#include "_public/_device/PhoneCrl.h"

#include "app/AppContext.h"
#include "platform/codec/UrlEscape.h"
#include "platform/io/AppServices.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"

namespace pub {

using platform::UrlEscape;

PhoneCrl& PhoneCrl::getInstance()
{
    return app::AppContext::instance().get<PhoneCrl>();
}

std::optional<QString> PhoneCrl::getSdFile(const QString& relPath) const
{
    return platform::Paths::resolveInside(platform::Folders::documentsFolder(), relPath);
}

void PhoneCrl::senMail(const QString& email, const QString& title, const QString& content) const
{
    // Encoding the parts separately keeps their characters apart from the address's own
    // separators: a title "A&B" goes out as "A%26B" and cannot end the subject early.
    platform::AppServices::openContact(QStringLiteral("mailto:") + UrlEscape::encodeUriComponent(email) +
                                       QStringLiteral("?subject=") + UrlEscape::encodeUriComponent(title) +
                                       QStringLiteral("&body=") + UrlEscape::encodeUriComponent(content));
}

void PhoneCrl::callPhone(const QString& tel) const
{
    platform::AppServices::openContact(QStringLiteral("tel:") + UrlEscape::encodeUriComponent(tel));
}

void PhoneCrl::senMessage(const QString& tel) const
{
    platform::AppServices::openContact(QStringLiteral("sms:") + UrlEscape::encodeUriComponent(tel));
}

void PhoneCrl::getURL(const QString& url) const
{
    platform::AppServices::openUrl(url);
}

} // namespace pub
