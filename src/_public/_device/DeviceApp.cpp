/*
 * Answers queries about the app and the device, the version from the descriptor in the install
 * folder and the address from AppServices. An unreadable descriptor gives an empty version and a
 * trace line.
 */
#include "_public/_device/DeviceApp.h"

#include "platform/core/Trace.h"
#include "platform/io/AppServices.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"

#include <pugixml.hpp>

namespace pub {

QString DeviceApp::getCurrentAppVersion()
{
    const std::optional<QString> path =
        platform::Paths::resolveInside(platform::Folders::installFolder(), DESCRIPTOR);
    const std::optional<QByteArray> bytes = path ? platform::Files::readBytesNow(*path) : std::nullopt;
    pugi::xml_document descriptor;
    // A path that doesn't resolve, a file that can't be read and XML that doesn't parse all end
    // here.
    if (!bytes || !descriptor.load_buffer(bytes->constData(), size_t(bytes->size()))) {
        platform::trace(QStringLiteral("app descriptor: cannot be read"));
        return {};
    }
    // Only the descriptor of our own namespace counts, with its elements unprefixed.
    const pugi::xml_node root = descriptor.document_element();
    if (QString::fromUtf8(root.attribute("xmlns").value()) != NAMESPACE) {
        platform::trace(QStringLiteral("app descriptor: not in ") + NAMESPACE);
        return {};
    }
    // A missing element gives an empty string. Only one trailing .0 is cut: 2.1.0 gives 2.1, and
    // 3.0.0 gives 3.0.
    QString version = QString::fromUtf8(root.child("versionNumber").text().get()).trimmed();
    if (version.endsWith(QLatin1String(".0")))
        version.chop(2);
    return version;
}

QString DeviceApp::GetAddress()
{
    return platform::AppServices::hardwareAddress();
}

} // namespace pub
