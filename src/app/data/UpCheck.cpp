#include "app/data/UpCheck.h"

#include "_public/_net/LoadData.h"
#include "_public/_net/XmlElement.h"
#include "app/IAskUser.h"
#include "app/data/GlobalFile.h"
#include "app/data/NetPath.h"
#include "app/view/component/control/CacheActive.h"
#include "calendar/config/Debug.h"
#include "platform/core/Callback.h"
#include "platform/core/Trace.h"
#include "platform/core/Value.h"
#include "platform/io/UrlLoader.h"

#include <QRegularExpression>
#include <cmath>
#include <sstream>

namespace app {

namespace {

// A version as a decimal number ("1.3"); NaN for anything else ("1.2.1", "0x10", "").
double versionNumber(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*\\d+(\\.\\d+)?\\s*$"));
    return decimal.match(text).hasMatch() ? text.trimmed().toDouble() : std::nan("");
}

enum class Relative { Allowed, Refused };

// A server base of the remote configuration as the address setters take it: as it stands when it is
// an http or https address or, where allowed, one relative to the forum site (no scheme of its own);
// anything else, such as a file address, becomes the empty text, which the setters ignore.
QString configuredBase(const pub::XmlElement& module, const QString& attribute, Relative relative)
{
    const QString value = module.attribute(attribute);
    const QString scheme = platform::UrlLoader::schemeOf(value);
    if (value.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        (scheme.isEmpty() && relative == Relative::Allowed))
        return value;
    // The value is not traced: addresses are not.
    platform::trace(QStringLiteral("update check: ignored the configured ") + attribute +
                    QStringLiteral(", not an http or https address"));
    return QString();
}

} // namespace

void UpCheck::startCheck(ShowTip showTip)
{
    if (showTip == ShowTip::No && m_ran)
        return;
    m_ran = true;
    if (const std::optional<pub::XmlElement> cached = cachedReply())
        applyModule(cached->child(QStringLiteral("module")));
    upDataTip = showTip;
    request(NetPath::UPURL(), false);
}

void UpCheck::request(const QString& address, bool fallback)
{
    ++m_pending;
    auto onXml = [this, fallback](const std::optional<pub::XmlElement>& xml) {
        if (xml && !xml->isNull()) {
            --m_pending;
            reply(*xml);
            return;
        }
        calendar::Debug::traced({QStringLiteral("升级文件加载出错")});
        // A reply that is not XML has already ended the request through the error callback, which
        // started the fallback; an empty one parses as no element and fails here.
        if (xml) {
            --m_pending;
            failed(fallback);
        }
    };
    auto onError = [this, fallback] {
        --m_pending;
        failed(fallback);
    };
    pub::LoadData::getInstance()->loadXML(
        address + QStringLiteral("?tag=") + NetPath::random(),
        pub::LoadData::XmlHandler(
            platform::Callback<void(const std::optional<pub::XmlElement>&)>(this, onXml)),
        pub::LoadData::CodePage::Keep, platform::Callback<void()>(this, onError));
}

void UpCheck::failed(bool fallback)
{
    if (!fallback)
        request(NetPath::UPURL_B(), true);
    else if (upDataTip == ShowTip::Yes)
        IAskUser::current().alert(QStringLiteral("升级检测失败！"));
}

void UpCheck::reply(const pub::XmlElement& xml)
{
    GlobalFile& global = GlobalFile::getInstance();
    if (versionNumber(xml.child(QStringLiteral("version")).text()) > versionNumber(global.version.mid(1))) {
        cacheReply(xml);
        IAskUser::current().openUpdate();
    } else if (upDataTip == ShowTip::Yes) {
        IAskUser::current().tip(QStringLiteral("未找到新版本，您当前") + global.version +
                                QStringLiteral("是最高版本。"));
    }
    if (upDataTip == ShowTip::Yes)
        return;
    const pub::XmlElement module = xml.child(QStringLiteral("module"));
    const std::optional<pub::XmlElement> cached = cachedReply();
    const QString cachedModule = cached ? cached->child(QStringLiteral("module")).toXmlString() : QString();
    if (module.toXmlString() != cachedModule) {
        cacheReply(xml);
        applyModule(module);
    }
}

void UpCheck::applyModule(const pub::XmlElement& module)
{
    // The forum site is the host of the relative bases, so it must be an address of its own.
    NetPath::setFileURL(configuredBase(module, USER_URL, Relative::Allowed));
    NetPath::setBbsWeb(configuredBase(module, BBS_WEB, Relative::Refused));
    NetPath::setBbsUI(configuredBase(module, BBS_UI, Relative::Allowed));
    NetPath::setNetURL(configuredBase(module, NET_URL, Relative::Allowed));
    GlobalFile& global = GlobalFile::getInstance();
    global.setUseLen(module.attribute(USE_LEN));
    global.setShareCheckTime(platform::Value(module.attribute(CHECK_TIME)).toUint32());
    global.setShareJoinTime(platform::Value(module.attribute(JOIN_TIME)).toUint32());
}

std::optional<pub::XmlElement> UpCheck::cachedReply()
{
    const std::shared_ptr<pugi::xml_document> cached = GlobalFile::getInstance().cacheFile().upFile();
    if (!cached)
        return std::nullopt;
    std::ostringstream text;
    cached->save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return pub::XmlElement::parse(QString::fromStdString(text.str()));
}

void UpCheck::cacheReply(const pub::XmlElement& xml)
{
    pugi::xml_document document;
    const QByteArray text = xml.toXmlString().toUtf8();
    document.load_buffer(text.constData(), static_cast<size_t>(text.size()), pugi::parse_default,
                         pugi::encoding_utf8);
    GlobalFile::getInstance().cacheFile().setUpFile(document.document_element());
}

} // namespace app
