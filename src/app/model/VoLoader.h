/*
 * Names the stages of a load as shared text constants, so that the code reporting a stage and the
 * display showing it use the same spelling.
 */
#pragma once

#include <QString>

namespace app {

// The states a loading display accepts.
class VoLoader
{
public:
    static inline const QString LOADER = QStringLiteral("loader");
    static inline const QString LOAD_START = QStringLiteral("loadStart");
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString LOAD_COMPLETE = QStringLiteral("loadComplete");
    static inline const QString LOAD_ERROR = QStringLiteral("loadError");
    static inline const QString LOAD_STOP = QStringLiteral("loadStop");
};

} // namespace app
