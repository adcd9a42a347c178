/*
 * Saves TZ, sets the new zone and restores the old one on destruction, calling tzset() after each
 * change so that the C library's local time follows.
 */
#include "support/ScopedTimeZone.h"

#include <QtGlobal>

#include <ctime>

ScopedTimeZone::ScopedTimeZone(const QByteArray& zone)
    : m_hadZone(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    // An unset TZ is removed again, not left as an empty value.
    if (m_hadZone)
        qputenv("TZ", m_previous);
    else
        qunsetenv("TZ");
    tzset();
}
