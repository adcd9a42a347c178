#pragma once

#include <QString>
#include <memory>

namespace platform {
class Container;
class SymbolDomain;
} // namespace platform

namespace pub {

class FaceApp
{
public:
    FaceApp() = delete;

    // A new instance of the domain's symbol as a container; none when the domain lacks it or it is
    // of another kind.
    static std::shared_ptr<platform::Container> createMc(const QString& linkName,
                                                         const platform::SymbolDomain* loadinfo);
};

} // namespace pub
