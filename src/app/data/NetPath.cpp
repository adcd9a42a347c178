/*
 * Keeps two sets of server addresses in one static State: the built-in set, given at start or by a
 * test, and the set in use, which the remote configuration changes through the setters. setBuiltIn
 * writes both, so it discards such changes and has to come before them. fileURL(), bbsUI() and
 * netURL() read the set in use and resolve a relative base against bbsWeb(). startFileURL(),
 * USER_NET_FILE() and the update addresses read the built-in set, so the remote configuration
 * cannot move them.
 */
#include "app/data/NetPath.h"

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

struct State
{
    // Must stay declared before current, which is copied from it: members are initialised in
    // declaration order.
    NetPath::Bases builtIn = shippedBases();
    // The bases in use: the built-in ones until a remote configuration replaces them.
    NetPath::Bases current = builtIn;
};

State& state()
{
    static State s;
    return s;
}

// UpCheck passes the empty text for an attribute that is absent or refused, so this test keeps the
// working base in that case.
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

const NetPath::Bases& NetPath::builtIn()
{
    return state().builtIn;
}

void NetPath::setBuiltIn(const Bases& bases)
{
    state().builtIn = bases;
    state().current = bases;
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
    // onHosts needs all the hosts, so an option not given falls back to its shipped host:
    // --update-server alone leaves the four server bases on kServerHost.
    const QString serverHost = parser.isSet(server) ? parser.value(server) : kServerHost;
    if (parser.isSet(update))
        setBuiltIn(Bases::onHosts(serverHost, parser.value(update), parser.value(update)));
    else
        setBuiltIn(Bases::onHosts(serverHost, kUpdateHost, kUpdateHostB));
}

void NetPath::resetForTests()
{
    // Overwrites the set in use as well, which undoes both the start options and the replacements
    // made by the setters.
    setBuiltIn(shippedBases());
    useTestPath = false;
}

// A relative base brings its own port. A site made of scheme, host and ":90/" is cut to scheme and
// host, and the base ":9990/qxfile/" then supplies port and path.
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
    return useTestPath ? kTestFileURL : resolve(state().current.fileURL, bbsWeb());
}

QString NetPath::bbsUI()
{
    return resolve(state().current.bbsUI, bbsWeb());
}

QString NetPath::netURL()
{
    return resolve(state().current.netURL, bbsWeb());
}

// Returned without resolving, since it is the site that the other bases are resolved against.
QString NetPath::bbsWeb()
{
    return state().current.bbsWeb;
}

void NetPath::setFileURL(const QString& value)
{
    setUnlessEmpty(state().current.fileURL, value);
}

void NetPath::setBbsUI(const QString& value)
{
    setUnlessEmpty(state().current.bbsUI, value);
}

void NetPath::setNetURL(const QString& value)
{
    setUnlessEmpty(state().current.netURL, value);
}

void NetPath::setBbsWeb(const QString& value)
{
    setUnlessEmpty(state().current.bbsWeb, value);
}

QString NetPath::UPURL()
{
    return state().builtIn.UPURL;
}

QString NetPath::UPURL_B()
{
    return state().builtIn.UPURL_B;
}

QString NetPath::startFileURL()
{
    return useTestPath ? kTestFileURL : state().builtIn.fileURL;
}

QString NetPath::USER_NET_FILE()
{
    return startFileURL() + QStringLiteral("asp/userfile.asp");
}

QString NetPath::webUrl()
{
    return kWebUrl;
}

// The encoded text is pure ASCII, so the Latin-1 conversion loses nothing: "a&b" becomes "a%26b".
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
