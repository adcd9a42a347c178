#include "_public/_net/Skin.h"

#include "_public/_net/FaceLibrary.h"
#include "_public/_net/Librarys.h"

namespace pub {

namespace {

std::shared_ptr<FaceLibrary> g_faceLibrary;
std::shared_ptr<FaceLibrary> g_frameLib;

} // namespace

Librarys& Skin::librarys()
{
    static Librarys instance;
    return instance;
}

const std::shared_ptr<FaceLibrary>& Skin::faceLibrary()
{
    return g_faceLibrary;
}

void Skin::setFaceLibrary(std::shared_ptr<FaceLibrary> value)
{
    g_faceLibrary = value;
    librarys().addLib(std::move(value));
}

const std::shared_ptr<FaceLibrary>& Skin::frameLib()
{
    return g_frameLib;
}

void Skin::setFrameLib(std::shared_ptr<FaceLibrary> value)
{
    g_frameLib = value;
    librarys().addLib(std::move(value));
}

void Skin::clearAll()
{
    librarys().clear();
}

} // namespace pub
