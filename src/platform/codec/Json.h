#pragma once

#include "platform/core/Value.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// JSON text to dynamic values and back, as the runtime's JSON object does it.
class Json
{
public:
    Json() = delete;

    // Any JSON value at the top (an object, an array, a text, a number, true, false or null), as
    // UTF-8. Numbers become ints where they are whole and fit, doubles otherwise; object members come
    // in the order of their names. None for text that is not JSON, or nested deeper than the parser
    // allows.
    static std::optional<Value> parse(const QByteArray& utf8);

    // Compact JSON. Undefined is left out of objects and is null in arrays and at the top, as are NaN
    // and the infinities; a date is its ISO 8601 text in UTC, an xml value its text, bytes null.
    // Non-ASCII characters stand as they are. Throws Error for a value that contains itself.
    static QString stringify(const Value& value);
};

} // namespace platform
