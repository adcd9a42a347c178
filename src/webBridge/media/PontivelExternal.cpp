/*
 * Turns the app's calls into JSON messages and runs the page's messages through one callback
 * table. call() enters its callback before it sends, because the page's result comes back as an
 * ordinary message whose method is the result name. parseCallBack() looks the function up, runs it
 * and, when a result is wanted, answers through call() without a callback, so that the answer asks
 * for none in turn. readLocation() and scriptUrl() use no state.
 */
#include "webBridge/media/PontivelExternal.h"

#include "platform/codec/Json.h"
#include "platform/codec/UrlEscape.h"
#include "webBridge/utils/Base64.h"

namespace webBridge {

using platform::Value;

namespace {

const QString methodKey = QStringLiteral("method");
const QString argumentsKey = QStringLiteral("arguments");
const QString callBackKey = QStringLiteral("callBack");
const QString appLink = QStringLiteral("applink:");
const QString docLink = QStringLiteral("doclink:");

} // namespace

PontivelExternal::PontivelExternal(Sender sender) : m_sender(std::move(sender)) {}

void PontivelExternal::call(const QString& functionName, Callback callback, const Arguments& arguments)
{
    Value message = Value::object();
    message.set(methodKey, functionName);
    Value values = Value::array();
    for (const Value& argument : arguments)
        values.push(argument);
    message.set(argumentsKey, values);
    if (callback) {
        const QString resultName = RESULT_PREFIX + functionName;
        message.set(callBackKey, resultName);
        addCallback(resultName, std::move(callback));
    }
    m_sender(scriptUrl(platform::Json::stringify(message)));
}

void PontivelExternal::addCallback(const QString& name, Callback callback)
{
    m_callbacks[name] = std::move(callback);
}

void PontivelExternal::parseCallBack(const QString& base64String)
{
    const std::optional<Value> message = platform::Json::parse(Base64::decode(base64String));
    if (!message || !message->isObject())
        return;
    const Value method = message->get(methodKey);
    // A method that is not a string ends the same way as an unknown name.
    const auto entry = method.isString() ? m_callbacks.find(method.stringValue()) : m_callbacks.end();
    if (entry == m_callbacks.end())
        return;
    Arguments arguments;
    const Value given = message->get(argumentsKey);
    // Without an array the function still runs, with no arguments.
    if (given.isArray())
        arguments = given.arrayData()->items;
    // A copy: the function may replace its own entry.
    const Callback function = entry->second;
    const Value result = function(arguments);
    const Value callBack = message->get(callBackKey);
    if (callBack.isString() && !result.isNullish())
        call(callBack.stringValue(), {}, {result});
}

PontivelExternal::LocationReading PontivelExternal::readLocation(const QString& location,
                                                                 const QString& sendingProtocol)
{
    // Unescaped before any test, so that a marker arriving as "%5BPNTData%5D" is recognised.
    const QString text = platform::UrlEscape::unescape(location);
    const QString marker = sendingProtocol + DATA_MARKER;
    if (const qsizetype at = text.indexOf(marker); at >= 0) {
        const qsizetype from = at + marker.size();
        // With "about:" as the protocol, "about:[PNTData]QUJD[PNTData]x" gives "QUJD".
        const qsizetype next = text.indexOf(DATA_MARKER, from);
        return {LocationKind::Message, text.mid(from, next < 0 ? -1 : next - from)};
    }
    // The forms with the slash must be tested first: they contain the shorter ones, so the other
    // order would drop every local link.
    if (text.contains(appLink + QLatin1Char('/')) || text.contains(docLink + QLatin1Char('/')))
        return {LocationKind::LocalLink, text};
    if (text.contains(appLink) || text.contains(docLink))
        return {LocationKind::Dropped, {}};
    return {LocationKind::Other, text};
}

QString PontivelExternal::scriptUrl(const QString& json)
{
    QString literal;
    literal.reserve(json.size() + 16);
    for (const QChar c : json) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || unit > 0x7E || unit == '\\' || unit == '\'' || unit == '%' || unit == '<')
            literal += QStringLiteral("\\u%1").arg(quint16(unit), 4, 16, QLatin1Char('0'));
        else
            literal += c;
    }
    return QStringLiteral("javascript:Pontivel.doCall('") + literal + QStringLiteral("')");
}

} // namespace webBridge
