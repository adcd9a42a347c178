#pragma once

#include <QString>

namespace pub {

// What the app descriptor and the device tell about the app.
class DeviceApp
{
public:
    // The descriptor file in the install folder, and the namespace of its elements.
    static inline const QString DESCRIPTOR = QStringLiteral("app.xml");
    static inline const QString NAMESPACE = QStringLiteral("urn:brisloom:app");

    // The descriptor's versionNumber without one trailing ".0" ("1.2.0" gives "1.2", "2.0" gives "2");
    // the empty text when the descriptor cannot be read.
    static QString getCurrentAppVersion();
    // The hardware address of the first network interface; the empty text when there is none.
    static QString GetAddress();
};

} // namespace pub
