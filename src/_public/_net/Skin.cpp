/*
 * Forwards the static calls to the one Skin kept by the app context, so nothing here holds state
 * of its own.
 */
#include "_public/_net/Skin.h"

#include "_public/_net/FaceLibrary.h"
#include "app/AppContext.h"

namespace pub {

Skin& Skin::instance()
{
    return app::AppContext::instance().get<Skin>();
}

Librarys& Skin::librarys()
{
    return instance()._librarys;
}

const std::shared_ptr<FaceLibrary>& Skin::faceLibrary()
{
    return instance()._faceLibrary;
}

void Skin::setFaceLibrary(std::shared_ptr<FaceLibrary> value)
{
    // Stored before the move: the slot and the search share one library, and moving first could
    // leave null to store.
    instance()._faceLibrary = value;
    librarys().addLib(std::move(value));
}

const std::shared_ptr<FaceLibrary>& Skin::frameLib()
{
    return instance()._frameLib;
}

void Skin::setFrameLib(std::shared_ptr<FaceLibrary> value)
{
    instance()._frameLib = value;
    librarys().addLib(std::move(value));
}

void Skin::clearAll()
{
    librarys().clear();
}

} // namespace pub
