/*
 * Passes a symbol name on to the domain the caller gives; a null domain yields null, like a
 * missing symbol.
 */
#include "_public/_net/FaceApp.h"

#include "platform/display/Container.h"
#include "platform/skin/SymbolDomain.h"

namespace pub {

std::shared_ptr<platform::Container> FaceApp::createMc(const QString& linkName,
                                                       const platform::SymbolDomain* loadinfo)
{
    return loadinfo ? loadinfo->createContainer(linkName) : nullptr;
}

} // namespace pub
