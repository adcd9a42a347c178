#include "app/data/NetPath.h"

#include "app/AppContext.h"
#include "platform/core/Value.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>

namespace app {

namespace {

const QString kUpdatePath = QStringLiteral("/update/upPhone.xml");
// Hosts of ours; the .invalid domain never resolves, so an unconfigured build talks to nobody.
const QString kServerHost = QStringLiteral("http://server.brisloom.invalid");
const QString kUpdateHost = QStringLiteral("http://update.brisloom.invalid");
const QString kUpdateHostB = QStringLiteral("http://update2.brisloom.invalid");
const QString kWebUrl = QStringLiteral("http://www.brisloom.invalid/");

NetPath::Bases shippedBases()
{
    return NetPath::Bases::onHosts(kServerHost, kUpdateHost, kUpdateHostB);
}

void setUnlessEmpty(QString& base, const QString& value)
{
    if (!value.isEmpty())
        base = value;
}

} // namespace

NetPath::Bases NetPath::Bases::onHosts(const QString& serverHost, const QString& updateHost,
                                       const QString& updateHostB)
{
    Bases bases;
    bases.fileURL = serverHost + QStringLiteral(":9990/qxfile/");
    bases.bbsUI = serverHost + QStringLiteral(":9990/Brisloom.aspx?source=");
    bases.netURL = serverHost + QStringLiteral(":9990/qxfile/qx/");
    bases.bbsWeb = serverHost + QStringLiteral(":90/");
    bases.UPURL = updateHost + kUpdatePath;
    bases.UPURL_B = updateHostB + kUpdatePath;
    return bases;
}

NetPath::NetPath() : m_builtIn(shippedBases()), m_current(m_builtIn) {}

NetPath& NetPath::instance()
{
    return AppContext::instance().get<NetPath>();
}

const NetPath::Bases& NetPath::builtIn()
{
    return instance().m_builtIn;
}

void NetPath::setBuiltIn(const Bases& bases)
{
    instance().m_builtIn = bases;
    instance().m_current = bases;
}

void NetPath::applyArguments(const QStringList& arguments)
{
    const QCommandLineOption server(QStringLiteral("server"), QString(), QStringLiteral("host"));
    const QCommandLineOption update(QStringLiteral("update-server"), QString(), QStringLiteral("host"));
    QCommandLineParser parser;
    parser.addOptions({server, update});
    // Unknown options belong to Qt or to others; parse() still reads the known ones around them.
    parser.parse(arguments);
    if (!parser.isSet(server) && !parser.isSet(update))
        return;
    const QString serverHost = parser.isSet(server) ? parser.value(server) : kServerHost;
    if (parser.isSet(update))
        setBuiltIn(Bases::onHosts(serverHost, parser.value(update), parser.value(update)));
    else
        setBuiltIn(Bases::onHosts(serverHost, kUpdateHost, kUpdateHostB));
}

bool NetPath::useTestPath()
{
    return instance()._useTestPath;
}

void NetPath::setUseTestPath(bool on)
{
    instance()._useTestPath = on;
}

QString NetPath::resolve(const QString& base, const QString& site)
{
    if (base.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
        base.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return base;
    // A site address without any colon leaves nothing to prefix.
    return site.left(std::max<qsizetype>(site.lastIndexOf(QLatin1Char(':')), 0)) + base;
}

QString NetPath::fileURL()
{
    return useTestPath() ? kTestFileURL : resolve(instance().m_current.fileURL, bbsWeb());
}

QString NetPath::bbsUI()
{
    return resolve(instance().m_current.bbsUI, bbsWeb());
}

QString NetPath::netURL()
{
    return resolve(instance().m_current.netURL, bbsWeb());
}

QString NetPath::bbsWeb()
{
    return instance().m_current.bbsWeb;
}

void NetPath::setFileURL(const QString& value)
{
    setUnlessEmpty(instance().m_current.fileURL, value);
}

void NetPath::setBbsUI(const QString& value)
{
    setUnlessEmpty(instance().m_current.bbsUI, value);
}

void NetPath::setNetURL(const QString& value)
{
    setUnlessEmpty(instance().m_current.netURL, value);
}

void NetPath::setBbsWeb(const QString& value)
{
    setUnlessEmpty(instance().m_current.bbsWeb, value);
}

QString NetPath::UPURL()
{
    return instance().m_builtIn.UPURL;
}

QString NetPath::UPURL_B()
{
    return instance().m_builtIn.UPURL_B;
}

QString NetPath::startFileURL()
{
    return useTestPath() ? kTestFileURL : instance().m_builtIn.fileURL;
}

QString NetPath::USER_NET_FILE()
{
    return startFileURL() + QStringLiteral("asp/userfile.asp");
}

QString NetPath::webUrl()
{
    return kWebUrl;
}

QString NetPath::encode(const QString& value)
{
    // Qt keeps exactly the unreserved characters; the runtime's encodeURIComponent would keep "*",
    // the forum's separator, and "'()!".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString NetPath::random()
{
    return platform::Value::numberToString(QRandomGenerator::global()->generateDouble());
}

} // namespace app
