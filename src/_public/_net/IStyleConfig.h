#pragma once

#include "platform/css/StyleSheet.h"
#include "platform/text/TextFormat.h"

#include <QHash>
#include <QString>

namespace pub {

// The style configuration as the skin lookup reads it: entries by id, each a map of attribute texts.
// The toolkit's VlConfig is the one.
class IStyleConfig
{
public:
    virtual ~IStyleConfig() = default;

    // Every entry by id.
    virtual const QHash<QString, platform::Style>& dataObj() const = 0;
    // The stored entry itself; an empty map for an id that has none.
    virtual const platform::Style& getStyle(const QString& cssID) const = 0;
    // "undefined" when the entry or the attribute is missing.
    virtual QString getStyleValue(const QString& cssID, const QString& cssValue) const = 0;
    // A text style entry as a format, a font size below 16 raised to it.
    virtual platform::TextFormat textFormatOf(const platform::Style& obj) const = 0;
};

} // namespace pub
