#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace webBridge {

// The app's end of the bridge to a page: it sends the app's calls of page functions, keeps the
// callback table of the app functions a page may call, and runs the page's messages.
//
// A message is a JSON object: "method" (the function to call, or a result name), "arguments" (an
// array) and, when the caller wants the result, "callBack" (the result name "[PNTMethod]" + the
// method). The app sends it as a script address that hands its JSON text to the page object's doCall;
// the page sends it as a location change to the sending protocol, "[PNTData]" and the Base64 of its
// JSON text's UTF-8 bytes, which the owning wrapper cancels and hands to parseCallBack.
class PontivelExternal : public platform::EventDispatcher
{
public:
    using Arguments = std::vector<platform::Value>;
    // Undefined or null for no result.
    using Callback = std::function<platform::Value(const Arguments& arguments)>;
    // How messages leave: the owner's loadURL.
    using Sender = std::function<void(const QString& url)>;

    static inline const QString RESULT_PREFIX = QStringLiteral("[PNTMethod]");
    static inline const QString DATA_MARKER = QStringLiteral("[PNTData]");

    // What a location that the page is about to go to means, by the rules in their order.
    enum class LocationKind {
        // A message of the page: its Base64 text for parseCallBack.
        Message,
        // A local link ("applink:/" or "doclink:/") to load in its place: the unescaped location.
        LocalLink,
        // A link form without its slash: nothing to load.
        Dropped,
        // Anything else.
        Other,
    };
    struct LocationReading
    {
        LocationKind kind;
        QString text;
    };

    explicit PontivelExternal(Sender sender);

    // Calls the page function (a global name, or a dotted path from the page's window) with the
    // arguments. A callback, when given, first goes into the table under the result name of the
    // function, replacing an earlier one, and receives the page's result. Nothing tells whether the
    // page ran the call.
    void call(const QString& functionName, Callback callback = {}, const Arguments& arguments = {});
    // Enters the function under the name, replacing an earlier entry.
    void addCallback(const QString& name, Callback callback);
    // Decodes one page message and runs the function it names; with "callBack", a result that is
    // neither undefined nor null goes back to the page under that name. A message that is not a JSON
    // object, or names no function of the table, is dropped.
    void parseCallBack(const QString& base64String);

    // The location unescaped (%XX and %uXXXX), then read by the rules: the sending protocol directly
    // followed by the data marker is a message (up to a second marker, if one follows); otherwise a
    // location mentioning "applink:" or "doclink:" is a local link with the slash, dropped without it.
    static LocationReading readLocation(const QString& location, const QString& sendingProtocol);

    // The script address that hands the JSON text to the page's doCall: inside its single-quoted
    // literal every backslash, quote, "%", "<" and every character outside U+0020 to U+007E is a \u
    // escape, so that neither the address's percent decoding nor the page's parser changes it.
    static QString scriptUrl(const QString& json);

private:
    Sender m_sender;
    std::map<QString, Callback> m_callbacks;
};

} // namespace webBridge
