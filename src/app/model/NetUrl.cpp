/*
 * Joins fixed parts into skin file paths and file server addresses; a web site that has been set
 * takes precedence over the built-in one.
 */
#include "app/model/NetUrl.h"

#include "app/data/NetPath.h"

namespace app {

QString NetUrl::getFile(const QString& name)
{
    return SKIN_PATH + SKIN_NAME + QLatin1Char('/') + name;
}

QString NetUrl::bbsWeb()
{
    return _bbsWeb.isEmpty() ? NetPath::builtIn().bbsWeb : _bbsWeb;
}

void NetUrl::setBbsWeb(const QString& value)
{
    if (!value.isEmpty())
        _bbsWeb = value;
}

QString NetUrl::urlPath()
{
    return useTestPath ? NetPath::kTestFileURL : NetPath::resolve(NetPath::builtIn().fileURL, bbsWeb());
}

QString NetUrl::upDataUrl(const QString& value, const QString& shareID)
{
    // With shareID 7 and value a.zip the address ends in xml/file7/a.zip.
    return urlPath() + QStringLiteral("xml/file") + shareID + QLatin1Char('/') + value;
}

} // namespace app
