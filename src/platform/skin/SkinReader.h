#pragma once

#include "platform/skin/SymbolDefinition.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace platform {

// Parses a skin library file into symbol definitions. The whole file is checked before anything is
// handed out: a damaged file, an unknown element, a bad value, a reference to a missing symbol or
// picture, or symbols that use each other in a circle throw platform::Error with
// "<fileName>:<line>: <what>". Pictures are read from pictureFolder and never from outside it.
class SkinReader
{
public:
    static std::vector<SymbolDefinition> read(const QByteArray& bytes, const QString& fileName,
                                              const QString& pictureFolder);
};

} // namespace platform
