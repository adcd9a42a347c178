#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The addresses of the servers the app talks to. The remote configuration of the update reply may
// replace four of the bases while the app runs; the built-in ones are settings (an option at start, or
// a test) and every start begins from them.
class NetPath
{
public:
    // One set of bases, as the app keeps them.
    struct Bases
    {
        // The file and account server, ending in "/".
        QString fileURL;
        // The forum endpoint; forum commands are appended to it directly.
        QString bbsUI;
        // The miscellaneous services, ending in "/".
        QString netURL;
        // The forum web site; relative bases are resolved against its host.
        QString bbsWeb;
        // The update reply, and its fallback.
        QString UPURL;
        QString UPURL_B;

        // The four server bases on one host ("http://name" or "https://name", no port: the bases use
        // ports 9990 and 90) and the update reply at "/update/upPhone.xml" of each update host.
        static Bases onHosts(const QString& serverHost, const QString& updateHost,
                             const QString& updateHostB);
    };

    // The built-in bases, absolute addresses; setting them also resets the bases in use to them.
    static const Bases& builtIn();
    static void setBuiltIn(const Bases& bases);
    // Takes --server HOST (the four server bases) and --update-server HOST (both update addresses)
    // from the process arguments, the first being the program; other arguments are left to others.
    static void applyArguments(const QStringList& arguments);
    // The shipped defaults, in use and built in; the test switch off.
    static void resetForTests();

    // The bases resolved against the forum web site.
    static QString fileURL();
    static QString bbsUI();
    static QString netURL();
    static QString bbsWeb();
    // The empty text leaves the base as it was.
    static void setFileURL(const QString& value);
    static void setBbsUI(const QString& value);
    static void setNetURL(const QString& value);
    static void setBbsWeb(const QString& value);

    static QString UPURL();
    static QString UPURL_B();
    // The file server base the app started with: what the holders made at start keep for the run,
    // whatever a remote configuration sets later.
    static QString startFileURL();
    // The server file list, under the start base.
    static QString USER_NET_FILE();
    static QString webUrl();

    // While true, fileURL() and startFileURL() give the test server's base.
    static inline bool useTestPath = false;
    static inline const QString kTestFileURL = QStringLiteral("http://test.brisloom.invalid:9990/qxfile/");

    // A base that begins with "http:" or "https:" as it stands; any other is appended to the site's
    // scheme and host (its address cut before the last ":").
    static QString resolve(const QString& base, const QString& site);

    // A value for an address: percent-encoded from UTF-8, every character but ASCII letters, digits and
    // "-._~", so that it can add no key, separator or part of the address.
    static QString encode(const QString& value);
    // A fresh random number in [0, 1) as decimal text, which keeps caches from answering.
    static QString random();
};

} // namespace app
