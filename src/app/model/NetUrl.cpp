#include "app/model/NetUrl.h"

namespace app {

QString NetUrl::getFile(const QString& name)
{
    return SKIN_PATH + SKIN_NAME + QLatin1Char('/') + name;
}

} // namespace app
