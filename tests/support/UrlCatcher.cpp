/*
 * Registers itself with QDesktopServices for each scheme, and unregisters the same schemes on
 * destruction so that no handler points at a dead object.
 */
#include "support/UrlCatcher.h"

#include <QDesktopServices>

UrlCatcher::UrlCatcher(std::initializer_list<const char*> schemes)
{
    for (const char* scheme : schemes) {
        m_schemes.append(QString::fromLatin1(scheme));
        // The handler is called by its name, so open() must stay a slot taking a QUrl.
        QDesktopServices::setUrlHandler(m_schemes.back(), this, "open");
    }
}

UrlCatcher::~UrlCatcher()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlCatcher::open(const QUrl& url)
{
    opened.append(url.toString(QUrl::FullyEncoded));
}
